#include <gtest/gtest.h>

#include <cmath>

#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/Obstacle/Elevator.h"

namespace {

using Engine::Keyframe;
using Korvanta::Elevator;

constexpr float kStep = 0.02f;  // s, the fixed step

// A platform at `height` m, held at its stop (kinematic, no gravity) the way the track holds it,
// between the stops 0 and 6 m; 1 s waits, 1 m/s at the ends and 4 m/s halfway.
Elevator* MakeElevator(float height, bool isUp = true) {
    auto* o = Engine::SceneObject::Create("Elevator");
    o->SetActive(false);
    o->GetTransform()->SetPosition({0, height, 0});
    o->AddComponent<Engine::BoxCollider>()->SetSize({4, 0.5f, 4});
    auto* body = o->AddComponent<Engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetIsKinematic(true);
    auto* elevator = o->AddComponent<Elevator>();
    elevator->downTargetYPosition = 0;
    elevator->upTargetYPosition = 6;
    elevator->waitDuration = 1;
    elevator->minVelocity = 1;
    elevator->maxVelocity = 4;
    elevator->isUp = isUp;
    // Values the elevator replaces; times and tangents are the designer's.
    elevator->distanceVelocityCurve.SetKeys({Keyframe(0, 9), Keyframe(0.5f, 9), Keyframe(1, 9)});
    o->SetActive(true);
    return elevator;
}

float Height(const Elevator* e) { return e->GetTransform()->Position().y; }
Engine::Rigidbody* Body(const Elevator* e) { return e->GetComponent<Engine::Rigidbody>(); }

class Elevators : public ::testing::Test {
protected:
    // Fixed steps until `done` or `seconds` have passed; answers whether `done` came.
    template <class F>
    bool StepUntil(F&& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            harness.StepFixed();
            if (done()) return true;
        }
        return false;
    }
    Engine::Testing::Harness harness;
};

TEST_F(Elevators, StartingWritesTheSpeedsIntoTheCurveAndMeasuresTheFirstTrip) {
    Elevator* e = MakeElevator(1.5f);
    harness.StepFixed();
    const auto& keys = e->distanceVelocityCurve.Keys();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0], Keyframe(0, 1));
    EXPECT_EQ(keys[1], Keyframe(0.5f, 4));
    EXPECT_EQ(keys[2], Keyframe(1, 1));
    EXPECT_FLOAT_EQ(e->MaxDistance(), 4.5f);
}

// Waits at the bottom, climbs faster in the middle than at the ends, stops within 0.1 m of the top
// held kinematic, waits again and comes back down.
TEST_F(Elevators, CarriesUpWaitsAndComesBackDownOnItsTimer) {
    Elevator* e = MakeElevator(0);
    ASSERT_FALSE(StepUntil([&] { return Height(e) > 0.001f; }, 0.98f)) << "it waits its 1 s first";
    EXPECT_TRUE(Body(e)->IsKinematic());

    float fastest = 0, slowStart = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            const float v = Body(e)->Velocity().y;
            if (slowStart == 0 && v > 0) slowStart = v;
            fastest = std::max(fastest, v);
            return !e->isUp;
        },
        5.0f))
        << "arrives at the top";
    EXPECT_NEAR(slowStart, 1.0f, 0.1f) << "sets off at minVelocity";
    EXPECT_NEAR(fastest, 4.0f, 0.1f) << "maxVelocity halfway";
    EXPECT_NEAR(Height(e), 6.0f, Elevator::ArrivalDistance + 0.001f);
    EXPECT_TRUE(Body(e)->IsKinematic());
    EXPECT_EQ(Body(e)->Velocity(), Engine::Vector3::zero());
    EXPECT_FLOAT_EQ(e->CurrentTargetYPosition(), 6.0f);

    const float top = Height(e);
    ASSERT_FALSE(StepUntil([&] { return std::fabs(Height(e) - top) > 0.001f; }, 0.98f)) << "waits at the top";
    ASSERT_TRUE(StepUntil([&] { return e->isUp; }, 5.0f)) << "back at the bottom";
    EXPECT_NEAR(Height(e), 0.0f, Elevator::ArrivalDistance + 0.001f);
}

// At its stop from the start there is no first trip to measure by: it arrives at once after its
// wait, and the trip back runs at the curve's arrival speed instead of dividing by zero.
TEST_F(Elevators, OneCreatedAtItsStopArrivesAtOnceAndTravelsBackAtAFiniteSpeed) {
    Elevator* e = MakeElevator(6);
    ASSERT_TRUE(StepUntil([&] { return !e->isUp; }, 1.1f));
    EXPECT_FLOAT_EQ(e->MaxDistance(), 0.0f);
    EXPECT_FLOAT_EQ(Height(e), 6.0f);
    ASSERT_TRUE(StepUntil([&] { return Body(e)->Velocity().y < 0; }, 1.1f));
    const float v = Body(e)->Velocity().y;
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_FLOAT_EQ(v, -1.0f) << "progress 1: minVelocity downwards";
}

TEST_F(Elevators, ACurveWithFewerThanThreeKeysIsRefusedAndTheElevatorStays) {
    Engine::Testing::LogCapture log;
    auto* o = Engine::SceneObject::Create("Short Curve");
    o->SetActive(false);
    o->AddComponent<Engine::Rigidbody>()->SetUseGravity(false);
    auto* e = o->AddComponent<Elevator>();
    e->upTargetYPosition = 5;
    e->waitDuration = 0;
    e->distanceVelocityCurve.SetKeys({Keyframe(0, 1), Keyframe(1, 1)});
    o->SetActive(true);
    harness.StepFixed(50);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Short Curve"), 1);
    EXPECT_FALSE(e->Enabled());
    EXPECT_EQ(e->distanceVelocityCurve.Length(), 2);
    EXPECT_FLOAT_EQ(o->GetTransform()->Position().y, 0.0f);
}

}  // namespace
