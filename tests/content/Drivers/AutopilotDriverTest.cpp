#include <gtest/gtest.h>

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
