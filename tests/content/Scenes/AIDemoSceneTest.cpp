#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/PhysicsLayers.h"
#include "content/Scenes/AIDemoCircuit.h"
#include "content/Scenes/AIDemoScene.h"
#include "engine/Core/Log.h"
#include "engine/Core/Mathf.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/RaycastHit.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Storage/Resources.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/InRace/BoosterAreaController.h"
#include "orvik/GamePlay/AI/AIPath.h"
#include "orvik/GamePlay/AI/AITrigger.h"
#include "orvik/GamePlay/AI/RaceAIConfigAsset.h"
#include "orvik/GamePlay/Controls/CarControllerInput.h"
#include "tests/Support/AIDemoOnCircuit.h"

namespace AIDemoTest {
namespace {

using C = Content::AIDemoCircuit;
using Engine::Vector3;

TEST(AIDemoCircuit, ClosesOnItselfAtTheStartLine) {
    const Content::CoursePose end = C::Line().At(C::Length() - 0.001f);
    EXPECT_LT(Vector3::Distance(end.position, Vector3::zero()), 0.05f);
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(end.heading, 0), 0.0f, 0.01f) << "facing the way it set off";
    EXPECT_GT(C::Length(), 2500.0f);
    EXPECT_LT(C::Length(), 3500.0f);
    std::set<float> radii;
    for (const C::Bend& b : C::Bends()) radii.insert(b.radius);
    EXPECT_GE(radii.size(), 5u) << "bends of several radii";
    EXPECT_FALSE(C::Barriers().empty());
    // The limits come down on the way into a bend to its own, never below: the tightest is taken slowest.
    float slowest = 1e9f, tightest = 1e9f;
    for (float s = 0; s < C::Length(); s += 2) slowest = std::min(slowest, C::SpeedLimitAt(s));
    for (const C::Bend& b : C::Bends()) tightest = std::min(tightest, b.radius);
    EXPECT_FLOAT_EQ(slowest, std::sqrt(C::Grip * tightest));
    EXPECT_LT(C::SpeedLimitAt(C::Bends()[0].from - 20), C::TopSpeed);
}

// Every car is where the scene says and driven by whom it says: the player's car first (the camera
// and the runner take the first car they find), five race drivers of five vehicles on the first
// route, the drift driver on its own, and the pursuer waiting for the player's car.
TEST(AIDemoScene, PutsEveryCarDownWithItsDriver) {
    Engine::Testing::LogCapture logs;
    AIDemoOnCircuit t;
    ASSERT_NE(t.player, nullptr);
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0);
    EXPECT_NE(dynamic_cast<Orvik::CarControllerInput*>(t.player->Control()), nullptr) << "the player drives its car";
    EXPECT_GT(AIDemoOnCircuit::Across(t.player->GetTransform()->Position(), 20), C::RoadWidth / 2 + C::ShoulderWidth) << "in the paddock";

    ASSERT_EQ(t.racers.size(), 5u);
    std::set<std::string> vehicles;
    for (Orvik::RaceAIControl* r : t.racers) {
        ASSERT_NE(r->Car(), nullptr);
        vehicles.insert(r->Car()->VehicleName);
        EXPECT_EQ(r->Car()->Control(), r);
        EXPECT_EQ(r->AIPath.Get(), Orvik::AIPath::FirstPath());
        EXPECT_EQ(r->AIConfigAsset.Get(), Engine::Resources::Load<Orvik::RaceAIConfigAsset>(Content::AIDemo::RaceConfig));
        EXPECT_LT(r->ProgressDistance(), 100.0f) << "on the grid";
    }
    EXPECT_EQ(vehicles.size(), 5u) << "five different vehicles";

    ASSERT_NE(t.drift, nullptr);
    EXPECT_EQ(t.drift->Car()->Control(), t.drift);
    EXPECT_NE(t.drift->AIPath.Get(), Orvik::AIPath::FirstPath()) << "its own line";

    ASSERT_NE(t.pursuer, nullptr);
    EXPECT_EQ(t.pursuer->TargetRB.Get(), t.player->RB());
    t.harness.StepFixed(50);
    EXPECT_FALSE(t.pursuer->InPursuit()) << "the player's car is out of its sight";
    EXPECT_TRUE(t.pursuer->HandBrake());

    // Boosts come only from the drivers' own zones: the booster event would reach the player's car.
    EXPECT_EQ(Engine::FindObjectOfType<Korvanta::BoosterAreaController>(), nullptr);
    EXPECT_EQ(Engine::FindObjectsOfType<Orvik::AITrigger>(false).size(), C::BoostZones().size());
}

// Each obstacle stands on the race drivers' line, solid, and their rays see it from the far end of
// their reach, at the height they cast from.
TEST(AIDemoScene, ObstaclesStandOnTheRacingLineWhereTheDriversRaysSeeThem) {
    AIDemoOnCircuit t;
    const float rayHeight = t.racers.front()->GetTransform()->Position().y + t.racers.front()->HitPointHeight();  // m
    const float reach = t.racers.front()->ObstacleHitDistance();                                                 // m
    const int seen = 1 << Content::PhysicsLayers::AIDetection;
    for (const C::Obstacle& ob : C::Obstacles()) {
        const Vector3 centre = C::Line().PointAt(C::Wrap(ob.at), ob.offset);
        Orvik::AIPath* route = Orvik::AIPath::FirstPath();
        float nearest = 1e9f;
        for (float d = 0; d < route->Length(); d += 1) nearest = std::min(nearest, Vector3::Distance(route->GetRoutePoint(d).Position, centre));
        EXPECT_LT(nearest, 1.0f) << ob.name << ": on the racing line";
        const Vector3 from = C::Line().PointAt(C::Wrap(ob.at - reach + 1), 0) + Vector3{0, rayHeight, 0};
        Engine::RaycastHit hit;
        ASSERT_TRUE(Engine::Physics::Raycast(from, C::Line().At(C::Wrap(ob.at)).Forward(), hit, reach, seen)) << ob.name;
        ASSERT_NE(hit.GetRigidbody(), nullptr) << ob.name;
        EXPECT_EQ(hit.GetRigidbody()->IsKinematic(), !ob.loose) << ob.name << ": loose ones are knocked about, the rest stay put";
    }
}

}  // namespace
}  // namespace AIDemoTest
