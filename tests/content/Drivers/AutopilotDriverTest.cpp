#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/Drivers/AutopilotDriver.h"
#include "content/Scenes/TestTrackScene.h"
#include "content/Track/OvalRoute.h"
#include "engine/Storage/Resources.h"
#include "korvanta/Core/GlobalInputManager.h"
#include "orvik/GamePlay/AI/AIPath.h"
#include "orvik/GamePlay/AI/BaseAIConfigAsset.h"
#include "orvik/GamePlay/Controls/CarControllerInput.h"
#include "tests/content/Vehicles/DriveFixture.h"

namespace {

using DriveTest::Figure;
using DriveTest::Track;
using Engine::Vector3;

// A small oval on the test track's flat asphalt, from the start point: 60 m straights, 15 m bends.
Orvik::AIPath* SmallOval(float straightSpeed = 15, float bendSpeed = 8) {
    auto* config = Engine::Resources::Load<Orvik::BaseAIConfigAsset>(Content::TestTrack::AutopilotConfig);
    return Content::BuildOvalRoute("Oval", {{0, 0, 0}, 60.0f, 15.0f, straightSpeed, bendSpeed, 3.0f}, config);
}

TEST(AutopilotDriver, LapsASmallOvalOnFlatGroundWithThePlayerStandingBack) {
    Track t;
    Engine::SceneObject::Create("GlobalInputManager")->AddComponent<Korvanta::GlobalInputManager>()->Init();
    Orvik::AIPath* route = SmallOval();
    Orvik::CarController* car = t.Spawn("hatch");
    auto* autopilot = car->GetSceneObject()->AddComponent<Content::AutopilotDriver>();
    t.harness.Step();
    ASSERT_EQ(car->Control(), autopilot);
    EXPECT_EQ(autopilot->MaxSpeed(), 40.0f) << "the route's configuration, read from its content file";
    auto* player = Engine::SceneObject::Create("Player")->AddComponent<Orvik::CarControllerInput>();
    ASSERT_TRUE(player->Initialize(car));
    EXPECT_EQ(car->Control(), autopilot) << "the player's input leaves a route follower in charge";

    float offRoute = 0;  // metres, the largest distance from the car to its progress point
    const float lapped = t.Until([&] {
        offRoute = std::max(offRoute, Vector3::Distance(Vector3::Scale(car->GetTransform()->Position(), {1, 0, 1}),
                                                         autopilot->ProgressPoint().Position));
        return autopilot->ProgressDistance() >= 2 * route->Length();
    }, 120);
    Figure("autopilot_two_laps_s", lapped, 2 * route->Length() / 12);
    ASSERT_GT(lapped, 0) << "two laps of " << route->Length() << " m not done in 120 s; progress " << autopilot->ProgressDistance();
    EXPECT_LT(offRoute, 3.0f) << "kept to the route";
    EXPECT_GT(car->GetTransform()->Up().y, 0.9f) << "on its wheels";
    EXPECT_LT(car->CurrentSpeed(), 15.0f * 1.15f) << "about the limit";
}

// Every vehicle of the content round the test track's route: the bends at their limit and the
// route's curve itself (a waypoint spacing that made it loop back sent a heavy car circling).
TEST(AutopilotDriver, EveryVehicleLapsTheTestTracksRoute) {
    for (const char* id : {"hatch", "saloon", "estate", "suv", "van", "truck"}) {
        Track t;
        using T = Content::TestTrack;
        Orvik::AIPath* route = Content::BuildOvalRoute("Route", T::AutopilotRoute(), Engine::Resources::Load<Orvik::BaseAIConfigAsset>(T::AutopilotConfig));
        Orvik::CarController* car = t.Spawn(id);
        auto* autopilot = car->GetSceneObject()->AddComponent<Content::AutopilotDriver>();
        float offRoute = 0;  // metres from the car to the nearest point of the route around its progress
        const float lapped = t.Until([&] {
            const Vector3 at = Vector3::Scale(car->GetTransform()->Position(), {1, 0, 1});
            float nearest = 1e9f;
            for (float d = autopilot->ProgressDistance() - 10; d < autopilot->ProgressDistance() + 10; d += 0.5f)
                nearest = std::min(nearest, Vector3::Distance(route->GetRoutePoint(d).Position, at));
            offRoute = std::max(offRoute, nearest);
            return autopilot->ProgressDistance() >= route->Length();
        }, 90);
        Figure(std::string("autopilot_test_track_lap_s_") + id, lapped, route->Length() / 14);
        EXPECT_GT(lapped, 0) << id << ": no lap in 90 s";
        EXPECT_LT(offRoute, 2.5f) << id;
    }
}

// A route that allows no speed: the pedal rule has no speed ratio at a standstill, and the car
// stays where it is rather than reading 0 / 0.
TEST(AutopilotDriver, AZeroSpeedLimitKeepsTheCarStillWithoutANaN) {
    Track t;
    SmallOval(0, 0);
    Orvik::CarController* car = t.Spawn("hatch");
    auto* autopilot = car->GetSceneObject()->AddComponent<Content::AutopilotDriver>();
    t.Seconds(3);
    EXPECT_EQ(autopilot->Acceleration(), 0.0f);
    EXPECT_EQ(autopilot->BrakeReverse(), 0.0f);
    EXPECT_TRUE(std::isfinite(autopilot->Horizontal()));
    EXPECT_LT(car->CurrentSpeed(), 0.2f);
}

}  // namespace
