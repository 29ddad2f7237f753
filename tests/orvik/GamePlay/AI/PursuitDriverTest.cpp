#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Runtime/Time.h"
#include "engine/Testing/Harness.h"
#include "orvik/GamePlay/AI/PursuitAIConfigAsset.h"
#include "orvik/GamePlay/AI/PursuitAIControl.h"
#include "orvik/GamePlay/CarController.h"
#include "tests/Support/AIRoutes.h"

namespace {

using AITest::HoldStill;
using AITest::MakeCar;
using AITest::MakeConfig;
using AITest::MakeDriver;
using Engine::Vector3;
using Orvik::PursuitAIControl;

// A solid wall across the line of sight on the default layer (one of those that block the
// pursuer's view), `z` m along +Z.
void Wall(float z) {
    auto* o = Engine::SceneObject::Create("Wall");
    o->GetTransform()->SetPosition({0, 2, z});
    o->AddComponent<Engine::BoxCollider>()->SetSize({30, 4, 1});
}

struct Chase {
    Chase() {
        Content::RegisterAll();
        ai = MakeDriver<PursuitAIControl>({0, 0, 0}, 0, nullptr, MakeConfig<Orvik::PursuitAIConfigAsset>("Pursuit"));
    }
    // The target, a car standing at `at`, held still like the pursuer.
    Orvik::CarController* Target(const Vector3& at) {
        Orvik::CarController* car = MakeCar(at);
        ai->TargetRB = car->RB();
        return car;
    }
    void Begin() {
        harness.Step();
        HoldStill(ai->Car());
        for (auto* car : Engine::FindObjectsOfType<Orvik::CarController>(false)) HoldStill(car);
    }
    Engine::Testing::Harness harness;
    PursuitAIControl* ai = nullptr;
};

// The pursuer faces +Z from the origin. Closer than 30 m it notices the target through anything;
// further off only ahead, within 150 m, with nothing in between, at a sight check (the first comes
// 5 s into the game, the last check counting from 0).
TEST(PursuitDriver, StartsTheChaseWhenTheTargetIsCloseOrInSightAhead) {
    struct Case {
        const char* what;
        Vector3 target;
        float wall = 0;        // m along +Z, 0: none
        bool between = false;  // another car half way
        bool chase;
    };
    const std::vector<Case> cases = {
        {"25 m ahead behind a wall", {0, 0, 25}, 12, false, true},
        {"25 m behind", {0, 0, -25}, 0, false, true},
        {"100 m ahead in the open", {20, 0, 98}, 0, false, true},
        {"100 m ahead behind a wall", {0, 0, 100}, 50, false, false},
        {"100 m ahead behind another car", {0, 0, 100}, 0, true, false},
        {"100 m behind in the open", {0, 0, -100}, 0, false, false},
        {"200 m ahead in the open", {0, 0, 200}, 0, false, false},
    };
    for (const Case& c : cases) {
        Chase t;
        t.Target(c.target);
        if (c.wall != 0) Wall(c.wall);
        if (c.between) MakeCar(c.target * 0.5f);
        t.Begin();
        t.harness.StepFixed(300);
        EXPECT_EQ(t.ai->InPursuit(), c.chase) << c.what;
        EXPECT_EQ(t.ai->HandBrake(), !c.chase) << c.what << ": waiting on the hand brake";
        if (!c.chase) {
            EXPECT_EQ(t.ai->Vertical(), 0.0f) << c.what;
            EXPECT_EQ(t.ai->Horizontal(), 0.0f) << c.what;
        }
    }
}

// One sight check every 5 s: a target that comes into view just after a check is seen at the next.
TEST(PursuitDriver, LooksForItsTargetOnceEveryFiveSeconds) {
    Chase t;
    Orvik::CarController* target = t.Target({0, 0, -100});
    t.Begin();
    t.harness.StepFixed(260);
    const float firstCheck = t.ai->LastHitTime();
    EXPECT_NEAR(firstCheck, 5.0f, 0.05f);
    EXPECT_FALSE(t.ai->InPursuit()) << "seen, but behind";
    target->GetTransform()->SetPosition({0, target->GetTransform()->Position().y, 100});
    float seenAt = -1;
    while (Engine::Time::FixedTime() < 12.0f && seenAt < 0) {
        t.harness.StepFixed(1);
        if (t.ai->InPursuit()) seenAt = Engine::Time::FixedTime();
    }
    EXPECT_NEAR(seenAt, firstCheck + 5.0f, 0.05f);
}

// Chasing, it aims where the target will be: ahead of a target crossing to the right it steers
// right on full throttle; with the target behind it aims at its least speed.
TEST(PursuitDriver, AimsWhereTheTargetWillBeAndSlowsWhenThatIsBehindIt) {
    Chase t;
    Orvik::CarController* target = t.Target({0, 0, 20});
    t.Begin();
    target->RB()->SetIsKinematic(false);
    target->RB()->SetUseGravity(false);
    target->RB()->SetVelocity({10, 0, 0});  // crossing to the right
    t.harness.StepFixed(2);  // noticed in the first step's sight check, chased from the second
    ASSERT_TRUE(t.ai->InPursuit());
    EXPECT_FALSE(t.ai->HandBrake());
    EXPECT_GT(t.ai->TargetPoint().x, target->RB()->Position().x + 40) << "5.5 s of lead";
    EXPECT_GT(t.ai->Horizontal(), 0.0f);
    EXPECT_EQ(t.ai->Acceleration(), 1.0f) << "standing: full throttle";

    target->RB()->SetVelocity({0, 0, -10});  // coming past: its lead point lies behind
    Orvik::CarController* car = t.ai->Car();
    car->RB()->SetIsKinematic(false);
    car->RB()->SetVelocity({0, 0, 10});
    car->VehicleController::FixedUpdate();
    t.ai->FixedUpdate();
    EXPECT_NEAR(t.ai->BrakeReverse(), 1 - t.ai->MinSpeed() / 10, 1e-4f);
}

// Without a live target there is nothing to chase: it waits, also when the target it chased is
// destroyed, and starts again for a new one.
TEST(PursuitDriver, WaitsWithoutALiveTargetAndChasesANewOne) {
    Chase t;
    t.Begin();
    t.harness.StepFixed(20);
    EXPECT_FALSE(t.ai->InPursuit());
    EXPECT_TRUE(t.ai->HandBrake());
    EXPECT_EQ(t.ai->Vertical(), 0.0f);

    Orvik::CarController* target = t.Target({5, 0, 20});
    HoldStill(target);
    t.harness.StepFixed(2);
    ASSERT_TRUE(t.ai->InPursuit());
    EXPECT_GT(t.ai->Vertical(), 0.0f);
    Engine::Destroy(target->GetSceneObject());
    t.harness.Step();
    t.harness.StepFixed(2);
    EXPECT_FALSE(t.ai->InPursuit());
    EXPECT_TRUE(t.ai->HandBrake());
    EXPECT_EQ(t.ai->Vertical(), 0.0f);
    EXPECT_EQ(t.ai->Horizontal(), 0.0f);

    HoldStill(t.Target({-5, 0, 15}));
    t.harness.StepFixed(2);
    EXPECT_TRUE(t.ai->InPursuit());
    EXPECT_LT(t.ai->Horizontal(), 0.0f) << "towards the new one, on the left";
}

}  // namespace
