/*
 * Builds small scenes of boxes and joints, runs fixed physics steps, and compares the settled
 * pose, speed or force with the value the joint settings imply. Each scene lives in its own
 * Harness, so the cases do not affect one another. The tolerances leave room for an iterative
 * solver, which meets limits and targets closely but not exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PhysicsFixtures.h"
#include "engine/Physics/CharacterJoint.h"
#include "engine/Physics/ConfigurableJoint.h"
#include "engine/Physics/HingeJoint.h"
#include "engine/Testing/LogCapture.h"

using namespace PhysicsTest;
using Engine::Rigidbody;

namespace {

// Sits on the same scene object as the joint and records how often the break callback came and
// with what value.
struct BreakListener : Engine::Component {
    int calls = 0;
    float force = 0.0f;
    void OnJointBreak(float breakForce) override {
        ++calls;
        force = breakForce;
    }
};

// A 1 x 0.1 x 1 m door hanging from a hinge along its left edge, to the world.
Engine::HingeJoint* Door(Rigidbody*& body) {
    // The centre is at x = 0.5 and the anchor at -0.5 in the body's own space, which puts the
    // hinge line through the world origin.
    body = DynamicBox({0.5f, 0, 0}, {1.0f, 0.1f, 1.0f}, 10.0f, "Door");
    auto* hinge = body->GetSceneObject()->AddComponent<Engine::HingeJoint>();
    hinge->SetAnchor({-0.5f, 0, 0});
    hinge->SetAxis({0, 0, 1});
    return hinge;
}

}  // namespace

TEST(Joints, HingeLimitsHoldAgainstGravity) {
    Engine::Testing::Harness h;
    Rigidbody* body = nullptr;
    Engine::HingeJoint* hinge = Door(body);
    hinge->SetUseLimits(true);
    hinge->SetLimits({-30.0f, 30.0f, 0.0f});
    h.StepFixed(150);
    // Gravity swings the free edge (+X) down, a negative turn about +Z, to the lower stop.
    Figure("hinge_angle_deg", hinge->Angle(), -30.0f);
    EXPECT_NEAR(hinge->Angle(), -30.0f, 2.0f);
    // Measures the drop from the body's pose as well, so a wrong Angle() cannot hide a wrong
    // position. Turned by -30 degrees about Z, the right axis has y = -0.5, and asin(0.5) is 30
    // degrees.
    const Vector3 dir = body->GetTransform()->Right();
    const float dropDegrees = std::asin(-dir.y) * 57.2957795f;
    EXPECT_NEAR(dropDegrees, 30.0f, 2.0f);
    // The anchor stays at the world origin.
    const Vector3 anchor = body->GetTransform()->TransformPoint({-0.5f, 0, 0});
    EXPECT_LT(anchor.Magnitude(), 0.01f);
}

TEST(Joints, HingeSpringAndMotor) {
    {
        Engine::Testing::Harness h;
        Rigidbody* body = nullptr;
        Engine::HingeJoint* hinge = Door(body);
        // Without gravity the spring has no load to carry and can settle on its target of 40
        // degrees instead of sagging below it.
        body->SetUseGravity(false);
        hinge->SetUseSpring(true);
        hinge->SetSpring({200.0f, 20.0f, 40.0f});
        h.StepFixed(250);
        // Compares the size of the angle only; the direction of the turn is not checked here. The
        // same holds for the motor's speed below.
        EXPECT_NEAR(std::fabs(hinge->Angle()), 40.0f, 2.0f);
    }
    {
        Engine::Testing::Harness h;
        Rigidbody* body = nullptr;
        Engine::HingeJoint* hinge = Door(body);
        body->SetUseGravity(false);
        // Drag would work against the motor and pull the speed below its 90 degrees per second.
        body->SetAngularDrag(0.0f);
        hinge->SetUseMotor(true);
        hinge->SetMotor({90.0f, 1000.0f, false});
        h.StepFixed(50);
        EXPECT_NEAR(std::fabs(hinge->Velocity()), 90.0f, 5.0f);
    }
}

TEST(Joints, BreaksAboveItsBreakForceAndCallsBackOnce) {
    // 10 kg hanging from a joint: it carries m g = 98 N.
    struct Case {
        float breakForce;
        bool breaks;
    } cases[] = {{200.0f, false}, {50.0f, true}};
    // The load of 98 N lies between the two break forces, so the joint rated 200 must hold and the
    // one rated 50 must give way.
    for (const Case& k : cases) {
        Engine::Testing::Harness h;
        Rigidbody* weight = DynamicBox({0, -1.0f, 0}, {0.5f, 0.5f, 0.5f}, 10.0f, "Weight");
        auto* joint = weight->GetSceneObject()->AddComponent<Engine::ConfigurableJoint>();
        // The body's centre is at y = -1, so this anchor lies at the world origin, and with no
        // connected body the weight hangs from the world.
        joint->SetAnchor({0, 1.0f, 0});
        joint->SetXMotion(Engine::ConfigurableJointMotion::Locked);
        joint->SetYMotion(Engine::ConfigurableJointMotion::Locked);
        joint->SetZMotion(Engine::ConfigurableJointMotion::Locked);
        joint->SetBreakForce(k.breakForce);
        auto* listener = weight->GetSceneObject()->AddComponent<BreakListener>();
        // A broken joint is destroyed during the steps below, after which the raw pointer must not
        // be used. The Ref turns false instead, so the checks go through it.
        Engine::Ref<Engine::ConfigurableJoint> ref(joint);
        h.StepFixed(20);
        h.Step();
        EXPECT_EQ(listener->calls, k.breaks ? 1 : 0) << k.breakForce;
        if (k.breaks) {
            // The callback gets the joint's break force, 50, and not the load of about 98 N that
            // broke it.
            EXPECT_EQ(listener->force, k.breakForce);
            EXPECT_FALSE(ref);  // the broken joint is destroyed
            // Twenty steps of 0.02 s are 0.4 s of fall, about 0.78 m, which takes the weight from
            // -1 to roughly -1.8.
            EXPECT_LT(weight->Position().y, -1.5f);
        } else {
            EXPECT_TRUE(ref);
            EXPECT_NEAR(weight->Position().y, -1.0f, 0.02f);
            EXPECT_NEAR(ref->CurrentForce().y, 98.1f, 5.0f);
        }
    }
}

TEST(Joints, ConfigurableLinearLimitTightensInPlace) {
    // A trailer-style hitch: limited along Y, the limit shrinks and pulls the bodies together.
    Engine::Testing::Harness h;
    Rigidbody* car = DynamicBox({0, 0, 0}, {1, 1, 1}, 100.0f, "Car");
    Rigidbody* trailer = DynamicBox({0, -0.3f, -2.0f}, {1, 1, 1}, 50.0f, "Trailer");
    car->SetUseGravity(false);
    trailer->SetUseGravity(false);
    auto* joint = trailer->GetSceneObject()->AddComponent<Engine::ConfigurableJoint>();
    joint->SetConnectedBody(car);
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetAnchor({0, 0, 1.0f});
    // Both anchors lie at x = 0, z = -1 in the world but 0.3 m apart in Y. That is inside the
    // first limit of 0.5, so the joint starts without pulling.
    joint->SetConnectedAnchor({0, 0, -1.0f});
    joint->SetAxis({1, 0, 0});
    joint->SetXMotion(Engine::ConfigurableJointMotion::Locked);
    joint->SetYMotion(Engine::ConfigurableJointMotion::Limited);
    joint->SetZMotion(Engine::ConfigurableJointMotion::Locked);
    joint->SetLinearLimit({0.5f, 0.0f, 0.0f});
    h.StepFixed(5);
    for (int i = 0; i < 100; ++i) {
        Engine::SoftJointLimit l = joint->LinearLimit();
        // Shrinks the limit by a tenth each step: after 5 steps it is 0.295 and starts to close
        // the 0.3 m gap. Multiplying alone would never reach zero, so below 0.01 it is set to 0,
        // which happens on the 39th pass and leaves the rest of the loop for settling.
        l.limit = l.limit >= 0.01f ? l.limit * (1.0f - 0.02f * 5.0f) : 0.0f;
        joint->SetLinearLimit(l);
        h.StepFixed(1);
    }
    const Vector3 a = trailer->GetTransform()->TransformPoint({0, 0, 1.0f});
    const Vector3 b = car->GetTransform()->TransformPoint({0, 0, -1.0f});
    // The full distance is tested, so the locked X and Z must have held as well as the shrinking
    // Y.
    EXPECT_LT((a - b).Magnitude(), 0.02f);
}

TEST(Joints, CharacterJointStopsEachAxisAtItsOwnLimit) {
    // A weightless bar on a ball joint to the world, twisted or swung hard one way: it stops at that
    // axis's own limit, with the twist's low and high stops apart.
    struct Case {
        const char* what;
        Vector3 torque;  // N·m, world space = the joint frame here (axis X, swing axis Y)
        int angle;       // 0 twist, 1 swing 1, 2 swing 2
        float stop;      // degrees
    } cases[] = {
        {"twist up", {40, 0, 0}, 0, 50.0f},   {"twist down", {-40, 0, 0}, 0, -10.0f},
        {"swing 1", {0, 40, 0}, 1, 20.0f},    {"swing 1 back", {0, -40, 0}, 1, -20.0f},
        {"swing 2", {0, 0, -40}, 2, -45.0f},
    };
    // The bar starts unrotated and without gravity, so the torque is all that turns it.
    for (const Case& k : cases) {
        Engine::Testing::Harness h;
        Rigidbody* bar = DynamicBox({0, 0, 0}, {1.0f, 0.2f, 0.2f}, 2.0f, "Bar");
        bar->SetUseGravity(false);
        auto* joint = bar->GetSceneObject()->AddComponent<Engine::CharacterJoint>();
        joint->SetAxis({1, 0, 0});
        joint->SetSwingAxis({0, 1, 0});
        // The twist has separate low and high stops, -10 and 50, while a single swing value bounds
        // both directions: swing 1 stops at 20 and at -20.
        joint->SetLowTwistLimit({-10.0f});
        joint->SetHighTwistLimit({50.0f});
        joint->SetSwing1Limit({20.0f});
        joint->SetSwing2Limit({45.0f});
        for (int i = 0; i < 60; ++i) {
            // Applied again before every step, so the bar is still being pressed against its stop
            // when the angles are read.
            bar->AddTorque(k.torque);
            h.StepFixed(1);
        }
        const Vector3 angles = TwistSwingAngles(bar->Rotation());
        EXPECT_NEAR(angles[k.angle], k.stop, 2.0f) << k.what;
        // The two axes that were not pushed must stay near 0: a stop on one axis may not turn the
        // bar about another.
        for (int other = 0; other < 3; ++other) {
            if (other == k.angle) continue;
            EXPECT_NEAR(angles[other], 0.0f, 2.0f) << k.what << " axis " << other;
        }
        EXPECT_LT(bar->Position().Magnitude(), 0.01f) << k.what << ": the anchor holds";
    }
}

// A swing limit that is too large is clamped to the maximum, while the NaN twist limit and the
// zero iteration count are not taken over: 70 and 10 are read back. Each of the three calls logs
// one warning, hence the count of 3.
TEST(Joints, SettingsTheSolverCannotHoldAreRefused) {
    Engine::Testing::Harness h;
    Engine::Testing::LogCapture log;
    Rigidbody* bar = DynamicBox({0, 0, 0});
    auto* joint = bar->GetSceneObject()->AddComponent<Engine::CharacterJoint>();
    joint->SetSwing1Limit({120.0f});
    EXPECT_EQ(joint->Swing1Limit().limit, Engine::CharacterJoint::MaxSwing1Limit);
    joint->SetHighTwistLimit({std::numeric_limits<float>::quiet_NaN()});
    EXPECT_EQ(joint->HighTwistLimit().limit, 70.0f);
    bar->SetSolverIterations(0);
    EXPECT_EQ(bar->SolverIterations(), 10);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 3);
}
