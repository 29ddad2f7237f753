#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Runtime/Time.h"
#include "engine/Testing/Harness.h"
#include "orvik/GamePlay/AI/AIPath.h"
#include "orvik/GamePlay/AI/DriftAIConfigAsset.h"
#include "orvik/GamePlay/AI/DriftAIControl.h"
#include "orvik/GamePlay/AI/RaceAIControl.h"
#include "orvik/GamePlay/CarController.h"
#include "tests/Support/AIRoutes.h"

namespace {

using AITest::DetectionBox;
using AITest::HoldStill;
using AITest::MakeConfig;
using AITest::MakeDriver;
using AITest::StraightRoute;
using Engine::Vector3;
using Orvik::DriftAIControl;

// A bend of `bend` degrees (the car turned that far left of a straight route, so the route ahead
// lies that far to its right) under a limit of 10 m/s, with the default 30 degree factor.
TEST(DriftDriver, InASharpBendItLiftsAndPullsTheHandBrakeUntilTheCarSlides) {
    struct Case {
        const char* what;
        float bend;   // degrees
        float speed;  // m/s
        float slide;  // degrees, the car's velocity angle
        float acceleration, brake;
        bool handBrake;
    };
    const std::vector<Case> cases = {
        {"sharp, 20% too fast, not sliding", 50, 12, 0, 0, 0, true},
        {"sharp, 20% too fast, sliding", 50, 12, 16, 0, 1 - 10.0f / 12, false},
        {"sharp, 5% too fast, not sliding", 50, 10.5f, 0, 0, 0, false},
        {"sharp, slower than the limit", 50, 8, 0, 10.0f / 8 - 1, 0, false},
        {"gentle, 20% too fast", 20, 12, 0, 0, 1 - 10.0f / 12, false},
    };
    for (const Case& c : cases) {
        Engine::Testing::Harness h;
        Content::RegisterAll();
        DriftAIControl* ai = MakeDriver<DriftAIControl>({0, 0, 0}, -c.bend, StraightRoute(-40, 200, 10), MakeConfig<Orvik::DriftAIConfigAsset>("Drift"));
        h.Step();
        AITest::DecideAt(ai, c.speed, c.slide);
        EXPECT_NEAR(ai->Acceleration(), c.acceleration, 1e-4f) << c.what;
        EXPECT_NEAR(ai->BrakeReverse(), c.brake, 1e-4f) << c.what;
        EXPECT_EQ(ai->HandBrake(), c.handBrake) << c.what;
        EXPECT_EQ(ai->Horizontal(), 1.0f) << c.what << ": steers into the bend";
        const Vector3 mid = (ai->TargetPoint().Position + ai->TurnPredictionPoint().Position) * 0.5f;
        EXPECT_EQ(ai->TargetPointResult(), mid) << c.what;
    }
}

// Stuck with only a little throttle (creeping at 0.5 m/s under a 0.6 m/s limit), the drift driver
// backs out at full reverse, the race driver as hard as it pushed; both mirror the steering.
TEST(DriftDriver, BacksOutAtFullReverseWhereTheRaceDriverBacksOutAsHardAsItPushed) {
    struct Case {
        bool drift;
        float brake;  // BrakeReverse expected while backing out
    };
    for (const Case& c : {Case{true, 1.0f}, Case{false, 0.6f / 0.5f - 1}}) {
        Engine::Testing::Harness h;
        Content::RegisterAll();
        Orvik::AIPath* path = StraightRoute(-40, 200, 0, false, nullptr, 4, 3);  // to the car's right
        Orvik::PositioningAIControl* ai = c.drift ? static_cast<Orvik::PositioningAIControl*>(MakeDriver<DriftAIControl>({0, 0, 0}, 0, path, MakeConfig("Config")))
                                                  : MakeDriver<Orvik::RaceAIControl>({0, 0, 0}, 0, path, MakeConfig("Config"));
        h.Step();
        HoldStill(ai->Car());
        h.StepFixed(330);  // past 6 s of game time, going nowhere on purpose
        for (auto& w : path->Waypoints) w.SpeedLimit = 0.6f;
        Orvik::CarController* car = ai->Car();
        car->GetTransform()->SetPosition(car->GetTransform()->Position() + Vector3{0, 0, 2});  // on to where the new limit is read
        car->RB()->SetIsKinematic(false);
        car->RB()->SetVelocity(car->GetTransform()->Forward() * 0.5f);
        car->VehicleController::FixedUpdate();
        float steer = 0;
        bool reversing = false;
        for (int i = 0; i < 110 && !reversing; ++i) {  // 2 s of being stuck, step by step
            steer = ai->Horizontal();
            ai->FixedUpdate();
            reversing = c.drift ? static_cast<DriftAIControl*>(ai)->Reverse() : static_cast<Orvik::RaceAIControl*>(ai)->Reverse();
        }
        const char* who = c.drift ? "drift" : "race";
        ASSERT_TRUE(reversing) << who;
        EXPECT_EQ(ai->Acceleration(), 0.0f) << who;
        EXPECT_NEAR(ai->BrakeReverse(), c.brake, 1e-4f) << who;
        EXPECT_GT(steer, 0.0f) << who;
        EXPECT_EQ(ai->Horizontal(), -steer) << who;
    }
}

// The ray starts inside the drift car's own detection box: it never takes itself for the vehicle
// ahead, but sees one in front of it.
TEST(DriftDriver, ItsRaySeesTheVehicleAheadButNeverItsOwnCar) {
    Engine::Testing::Harness h;
    Content::RegisterAll();
    DriftAIControl* ai = MakeDriver<DriftAIControl>({0, 0, 0}, 0, StraightRoute(-40, 200, 0), MakeConfig<Orvik::DriftAIConfigAsset>("Drift"));
    h.Step();
    HoldStill(ai->Car());
    h.StepFixed(30);
    EXPECT_GT(ai->LastMainHitTime(), 0.0f) << "cast";
    EXPECT_EQ(ai->AheadRB(), nullptr);
    EXPECT_EQ(ai->MainHit().GetCollider(), nullptr);
    Engine::SceneObject* ahead = DetectionBox({0, 1, 10}, {2, 2, 4}, true, "Car Ahead");
    h.StepFixed(30);
    EXPECT_EQ(ai->AheadRB(), ahead->GetComponent<Engine::Rigidbody>());
    EXPECT_GT(ai->DistanceToAheadRB(), 3.0f);
    EXPECT_LT(ai->DistanceToAheadRB(), 8.0f);
    const Vector3 size = ai->Car()->Bounds().Size();
    EXPECT_FLOAT_EQ(ai->StartPointDistance(), std::max({size.x, size.y, size.z}) / 2 + 0.5f);
}

}  // namespace
