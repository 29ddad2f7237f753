#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "PhysicsFixtures.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Testing/LogCapture.h"

using namespace PhysicsTest;

namespace {

constexpr float kPi = 3.14159265f;

void RunFor(Engine::Testing::Harness& h, float seconds) { h.StepFixed(static_cast<int>(std::lround(seconds / kDt))); }

// Suspension travel in use, from the wheel's reported pose.
float Compression(const Car& car, int i) {
    Engine::WheelCollider* w = car.wheels[i];
    Vector3 pos;
    Quaternion rot;
    w->GetWorldPose(pos, rot);
    Vector3 top = w->GetTransform()->TransformPoint(w->Center());
    return w->SuspensionDistance() - (top - pos).Magnitude();
}

struct Counter : Engine::Component {
    int enters = 0;
    void OnCollisionEnter(const Engine::Collision&) override { ++enters; }
};

}  // namespace

TEST(WheelFrictionCurve, ShapeThroughExtremumAndAsymptote) {
    Engine::WheelFrictionCurve c{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    struct Case {
        float slip, value;
    } cases[] = {{0.0f, 0.0f}, {0.4f, 1.0f}, {0.8f, 0.5f}, {3.0f, 0.5f}, {-0.4f, -1.0f}, {0.6f, 0.75f}};
    for (const Case& k : cases) EXPECT_NEAR(c.Evaluate(k.slip), k.value, 1e-5f) << "slip " << k.slip;
    // Zero slope at the peak: just either side of it the curve is lower.
    EXPECT_LT(c.Evaluate(0.39f), 1.0f);
    EXPECT_LT(c.Evaluate(0.41f), 1.0f);
    EXPECT_NEAR(c.Evaluate(0.39f), 1.0f, 1e-3f);
    c.stiffness = 0.5f;
    EXPECT_NEAR(c.Evaluate(0.4f), 0.5f, 1e-6f);
    c.stiffness = 0.0f;
    EXPECT_EQ(c.Evaluate(0.4f), 0.0f);
}

TEST(CarScenario, SettlesOnItsSpringsAndStaysStill) {
    Engine::Testing::Harness h;
    Ground(0.0f);
    CarSetup setup;
    Car car = BuildCar({0, Car::RestHeight(setup) + 0.1f, 0}, setup);
    RunFor(h, 3.0f);
    // Each spring carries a quarter of the weight: compression beyond the target = W / 4 / k.
    const float expected = setup.mass * kG / 4.0f / setup.spring;  // 0.0841 m
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(car.wheels[i]->IsGrounded());
        Figure("spring_compression_m_wheel" + std::to_string(i), Compression(car, i) - setup.target * setup.suspension, expected);
        EXPECT_NEAR(Compression(car, i) - setup.target * setup.suspension, expected, 0.05f * expected) << "wheel " << i;
        Engine::WheelHit hit;
        ASSERT_TRUE(car.wheels[i]->GetGroundHit(hit));
        EXPECT_NEAR(hit.force, setup.mass * kG / 4.0f, 0.05f * setup.mass * kG / 4.0f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    }
    const Vector3 start = car.Position();
    RunFor(h, 10.0f);
    Figure("drift_10s_m", (car.Position() - start).Magnitude(), 0.0f);
    EXPECT_LT((car.Position() - start).Magnitude(), 0.01f);
}

TEST(CarScenario, BrakesHoldOnTenDegreeSlopeAndFreeWheelsRoll) {
    struct Case {
        float brake;   // N·m per wheel
        bool holds;
    } cases[] = {{1500.0f, true}, {0.0f, false}};
    for (const Case& k : cases) {
        Engine::Testing::Harness h;
        const float pitch = -10.0f;  // nose up the slope: +Z climbs
        Ground(0.0f, pitch);
        CarSetup setup;
        Quaternion q = Quaternion::Euler(pitch, 0, 0);
        Car car = BuildCar(q * Vector3{0, Car::RestHeight(setup) + 0.05f, 0}, setup, q);
        car.Brake(k.brake);
        RunFor(h, 2.0f);
        const Vector3 start = car.Position();
        const float v0 = car.Speed();
        RunFor(h, 5.0f);
        const float moved = (car.Position() - start).Magnitude();
        // Rolling freely: a = g sin 10° x m / (m + 4 I / r²), the wheels' spin taking a little.
        const float inertia = 0.5f * setup.wheelMass * setup.radius * setup.radius;
        const float a = kG * std::sin(10.0f * kPi / 180.0f) * setup.mass / (setup.mass + 4.0f * inertia / (setup.radius * setup.radius));
        const float rolled = v0 * 5.0f + 0.5f * a * 25.0f;
        Figure(k.holds ? "slope_braked_moved_5s_m" : "slope_free_moved_5s_m", moved, k.holds ? 0.0f : rolled);
        if (k.holds) {
            EXPECT_LT(moved, 0.02f) << "brake " << k.brake;
        } else {
            EXPECT_NEAR(moved, rolled, 0.05f * rolled) << "brake " << k.brake;
        }
    }
}

TEST(CarScenario, AcceleratesAtDriveForceOverMassThenRollsAtMatchingRpm) {
    Engine::Testing::Harness h;
    Ground(0.0f);
    CarSetup setup;
    Car car = BuildCar({0, Car::RestHeight(setup), 0}, setup);
    RunFor(h, 1.0f);
    const float torque = 500.0f;  // N·m on each rear wheel
    car.Motor(torque);
    RunFor(h, 2.0f);
    const float expectedAccel = 2.0f * torque / setup.radius / setup.mass;  // 2.38 m/s^2
    Figure("acceleration_mps2", car.ForwardSpeed() / 2.0f, expectedAccel);
    EXPECT_NEAR(car.ForwardSpeed() / 2.0f, expectedAccel, 0.10f * expectedAccel);
    EXPECT_GT(car.wheels[2]->Rpm(), 0.0f);

    car.Motor(0.0f);
    RunFor(h, 1.0f);
    const float v = car.ForwardSpeed();
    const float expectedRpm = v / (2.0f * kPi * setup.radius) * 60.0f;
    Figure("rolling_rpm", car.wheels[0]->Rpm(), expectedRpm);
    for (auto* w : car.wheels) EXPECT_NEAR(w->Rpm(), expectedRpm, 0.02f * expectedRpm);
}

TEST(CarScenario, StrongBrakingLocksTheWheelsAndSlidesAtTheAsymptote) {
    Engine::Testing::Harness h;
    Ground(0.0f);
    CarSetup setup;
    Car car = BuildCar({0, Car::RestHeight(setup), 0}, setup);
    RunFor(h, 0.5f);
    car.body->SetVelocity({0, 0, 20.0f});
    for (auto* w : car.wheels) w->SetMotorTorque(0.0f);
    RunFor(h, 0.5f);  // wheels spin up to the road
    const float v0 = car.ForwardSpeed();
    car.Brake(5000.0f);
    RunFor(h, 1.0f);
    for (auto* w : car.wheels) EXPECT_EQ(w->Rpm(), 0.0f);
    Engine::WheelHit hit;
    ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
    EXPECT_NEAR(hit.forwardSlip, -1.0f, 0.05f);
    // Locked wheels slide on the asymptote value of the forward curve: deceleration 0.5 g.
    const float decel = (v0 - car.ForwardSpeed()) / 1.0f;
    Figure("locked_deceleration_mps2", decel, 0.5f * kG);
    EXPECT_NEAR(decel, 0.5f * kG, 0.15f * 0.5f * kG);
}

TEST(CarScenario, LowSpeedTurnRadiusIsWheelbaseOverTanSteer) {
    Engine::Testing::Harness h;
    Ground(0.0f);
    CarSetup setup;
    Car car = BuildCar({0, Car::RestHeight(setup), 0}, setup);
    RunFor(h, 0.5f);
    const float steer = 15.0f;  // degrees
    car.Steer(steer);
    // Hold about 3 m/s with a little drive against the tyres' scrub.
    for (int i = 0; i < 400; ++i) {
        float v = car.ForwardSpeed();
        car.Motor(v < 3.0f ? 150.0f : 0.0f);
        h.StepFixed(1);
    }
    const float yawRate = car.body->AngularVelocity().y;  // rad/s
    const float radius = car.Speed() / std::fabs(yawRate);
    const float expected = setup.wheelbase / std::tan(steer * kPi / 180.0f);  // 9.70 m
    Figure("turn_radius_m", radius, expected);
    EXPECT_GT(yawRate, 0.0f);  // steering right turns right (positive about +Y)
    EXPECT_NEAR(radius, expected, 0.15f * expected);
}

TEST(CarScenario, CarriedByAKinematicPlatform) {
    Engine::Testing::Harness h;
    auto* platformObj = Engine::SceneObject::Create("Platform");
    platformObj->GetTransform()->SetPosition({0, -0.5f, 0});
    auto* pbox = platformObj->AddComponent<Engine::BoxCollider>();
    pbox->SetSize({20, 1, 20});
    auto* platform = platformObj->AddComponent<Engine::Rigidbody>();
    platform->SetIsKinematic(true);
    CarSetup setup;
    Car car = BuildCar({0, Car::RestHeight(setup), 0}, setup);
    car.Brake(2000.0f);
    RunFor(h, 1.0f);
    // Speeds up gently (0.3 g, well inside the tyres' grip) to 1 m/s sideways and 2 m/s forwards.
    const Vector3 cruise{1.0f, 0.0f, 2.0f};  // m/s
    const Vector3 offset0 = car.Position() - platformObj->GetTransform()->Position();
    for (int i = 0; i < 200; ++i) {
        const float ramp = std::min(1.0f, (i + 1) * kDt / (cruise.Magnitude() / (0.3f * kG)));
        platform->MovePosition(platformObj->GetTransform()->Position() + cruise * (ramp * kDt));
        h.StepFixed(1);
    }
    const Vector3 offset = car.Position() - platformObj->GetTransform()->Position();
    Figure("platform_offset_change_m", (offset - offset0).Magnitude(), 0.0f);
    EXPECT_GT(platformObj->GetTransform()->Position().z, 7.0f);
    EXPECT_LT((offset - offset0).Magnitude(), 0.05f);
    EXPECT_NEAR(car.body->Velocity().x, cruise.x, 0.05f);
    EXPECT_NEAR(car.body->Velocity().z, cruise.z, 0.05f);
}

TEST(CarScenario, LandsFromADropWithoutTheBodyTouching) {
    // 2 m: springs and dampers catch it. 6 m (11 m/s at touch-down): the bump stop has to.
    for (float drop : {2.0f, 6.0f}) {
        Engine::Testing::Harness h;
        Ground(0.0f);
        CarSetup setup;
        Car car = BuildCar({0, Car::RestHeight(setup) + drop, 0}, setup);
        auto* counter = car.root->AddComponent<Counter>();
        float lowest = 1e9f;
        for (int i = 0; i < 250; ++i) {
            h.StepFixed(1);
            lowest = std::min(lowest, car.Position().y);
        }
        Figure("landing_min_body_clearance_m_drop" + std::to_string(static_cast<int>(drop)), lowest - 0.2f, 0.0f);
        EXPECT_EQ(counter->enters, 0) << drop;
        // Body bottom (0.2 m below the origin) never reached the ground.
        EXPECT_GT(lowest - 0.2f, 0.0f) << drop;
        EXPECT_NEAR(car.Position().y, Car::RestHeight(setup), 0.01f) << drop;
    }
}

TEST(CarScenario, SameDriveTwiceGivesIdenticalPoses) {
    auto drive = [] {
        Engine::Testing::Harness h;
        Ground(0.0f);
        Car car = BuildCar({0, Car::RestHeight(CarSetup{}) + 0.3f, 0});
        return ScriptedDriveTrace(h, car, 300);
    };
    const std::vector<float> a = drive();
    const std::vector<float> b = drive();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "value " << i;
}

TEST(WheelCollider, AirborneDrivenWheelSpinsUpFreely) {
    Engine::Testing::Harness h;
    CarSetup setup;
    Car car = BuildCar({0, 50.0f, 0}, setup);
    car.body->SetUseGravity(false);
    for (auto* w : car.wheels) w->SetWheelDampingRate(0.0f);
    car.Motor(100.0f);
    RunFor(h, 1.0f);
    // omega = T t / (0.5 m r^2)
    const float inertia = 0.5f * setup.wheelMass * setup.radius * setup.radius;
    const float expectedRpm = 100.0f * 1.0f / inertia * 60.0f / (2.0f * kPi);
    EXPECT_FALSE(car.wheels[2]->IsGrounded());
    Figure("airborne_rpm_1s", car.wheels[2]->Rpm(), expectedRpm);
    EXPECT_NEAR(car.wheels[2]->Rpm(), expectedRpm, 0.01f * expectedRpm);
    EXPECT_EQ(car.wheels[0]->Rpm(), 0.0f);  // not driven
}

TEST(WheelCollider, RayIgnoresTriggersAndLayersThatDoNotMeet) {
    struct Case {
        const char* what;
        bool trigger;
        int groundLayer;
        bool grounded;
    } cases[] = {{"plain ground", false, 0, true}, {"trigger ground", true, 0, false}, {"ignored layer", false, 9, false}};
    for (const Case& k : cases) {
        Engine::Testing::Harness h;
        Engine::Physics::IgnoreLayerCollision(0, 9);
        auto* g = Ground(0.0f);
        g->SetIsTrigger(k.trigger);
        g->GetSceneObject()->SetLayer(k.groundLayer);
        // A kinematic car: the model still casts and poses its wheels but pushes nothing.
        Car car = BuildCar({0, Car::RestHeight(CarSetup{}), 0});
        car.body->SetIsKinematic(true);
        RunFor(h, 0.1f);
        EXPECT_EQ(car.wheels[0]->IsGrounded(), k.grounded) << k.what;
        EXPECT_NEAR(car.Position().y, Car::RestHeight(CarSetup{}), 1e-5f) << k.what;
        // Held at its rest height, each spring reports its share of the weight (nothing falls).
        Engine::WheelHit hit;
        const float share = CarSetup{}.mass * kG / 4.0f;  // N
        if (k.grounded && car.wheels[0]->GetGroundHit(hit)) {
            EXPECT_NEAR(hit.force, share, 0.01f * share) << k.what;
        }
    }
}

TEST(WheelCollider, DisabledWheelCastsNothingAndCarriesNothing) {
    Engine::Testing::Harness h;
    Ground(0.0f);
    Car car = BuildCar({0, Car::RestHeight(CarSetup{}), 0});
    for (auto* w : car.wheels) w->SetEnabled(false);
    RunFor(h, 2.0f);
    for (auto* w : car.wheels) EXPECT_FALSE(w->IsGrounded());
    Engine::WheelHit hit;
    EXPECT_FALSE(car.wheels[0]->GetGroundHit(hit));
    // With no suspension the body box (bottom 0.2 m below the origin) rests on the ground.
    EXPECT_NEAR(car.Position().y, 0.2f, 0.02f);
}

// The body a wheel pushes follows the hierarchy: a body put between them, taken away again, or the
// wheel moved to another car.
TEST(WheelCollider, AttachedBodyFollowsBodiesAddedRemovedAndReparenting) {
    Engine::Testing::Harness h;
    auto* carObj = Engine::SceneObject::Create("Car");
    auto* carBody = carObj->AddComponent<Engine::Rigidbody>();
    auto* armObj = Engine::SceneObject::Create("Arm", carObj->GetTransform());
    auto* wheelObj = Engine::SceneObject::Create("Wheel", armObj->GetTransform());
    auto* wheel = wheelObj->AddComponent<Engine::WheelCollider>();
    EXPECT_EQ(wheel->AttachedRigidbody(), carBody);
    auto* armBody = armObj->AddComponent<Engine::Rigidbody>();
    EXPECT_EQ(wheel->AttachedRigidbody(), armBody);
    Engine::Destroy(armBody);
    h.Step(1);
    EXPECT_EQ(wheel->AttachedRigidbody(), carBody);
    auto* otherObj = Engine::SceneObject::Create("Other car");
    auto* otherBody = otherObj->AddComponent<Engine::Rigidbody>();
    wheelObj->GetTransform()->SetParent(otherObj->GetTransform(), true);
    EXPECT_EQ(wheel->AttachedRigidbody(), otherBody);
    otherObj->SetActive(false);
    EXPECT_EQ(wheel->AttachedRigidbody(), nullptr);
}

// A middle axle makes six wheels on one body, which the sub-step solver handles in two lane groups:
// the load shares, the drive and a bump-stop landing must come out as physics says, as with four.
TEST(CarScenario, SixWheelsShareTheLoadDriveAndLand) {
    Engine::Testing::Harness h;
    Ground(0.0f);
    CarSetup setup;
    setup.mass = 1800.0f;  // kg: 300 kg per wheel, as the four-wheeled test car
    const float share = setup.mass * kG / 6.0f;                                   // N per wheel
    const float restHeight = setup.radius + (setup.suspension - (setup.target * setup.suspension + share / setup.spring)) -
                             setup.wheelTop;                                      // m
    Car car = BuildCar({0, restHeight + 3.0f, 0}, setup);
    std::vector<Engine::WheelCollider*> wheels(std::begin(car.wheels), std::end(car.wheels));
    for (float x : {-setup.track * 0.5f, setup.track * 0.5f}) wheels.push_back(AddWheel(car, {x, setup.wheelTop, 0.0f}, "Wheel M"));
    auto* counter = car.root->AddComponent<Counter>();

    // A 3 m drop: the landing runs through the bump stop; the body never touches the ground.
    float lowest = 1e9f;
    for (int i = 0; i < 200; ++i) {
        h.StepFixed(1);
        lowest = std::min(lowest, car.Position().y);
    }
    EXPECT_EQ(counter->enters, 0);
    EXPECT_GT(lowest - 0.2f, 0.0f);
    RunFor(h, 3.0f);
    for (auto* w : wheels) {
        Engine::WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit)) << w->GetSceneObject()->GetName();
        EXPECT_NEAR(hit.force, share, 0.05f * share) << w->GetSceneObject()->GetName();
    }
    EXPECT_NEAR(car.Position().y, restHeight, 0.01f);

    // Rear and middle axles driven: a = 4 T / r / m.
    const float torque = 500.0f;  // N·m on each driven wheel
    for (int i : {2, 3, 4, 5}) wheels[i]->SetMotorTorque(torque);
    RunFor(h, 2.0f);
    const float expectedAccel = 4.0f * torque / setup.radius / setup.mass;  // 3.17 m/s^2
    Figure("six_wheel_acceleration_mps2", car.ForwardSpeed() / 2.0f, expectedAccel);
    EXPECT_NEAR(car.ForwardSpeed() / 2.0f, expectedAccel, 0.10f * expectedAccel);
}

// Light bodies on the test car's suspension (damper x step / quarter mass = 3.6 at 100 kg, 7.2 at
// 50 kg, far past where an explicit damper diverges) must settle like the heavy car.
TEST(CarScenario, LightBodiesSettleAtRestOnTheirSprings) {
    for (float mass : {100.0f, 50.0f}) {
        Engine::Testing::Harness h;
        Ground(0.0f);
        CarSetup setup;
        setup.mass = mass;
        const float rest = Car::RestHeight(setup);  // wheels at the target plus W / 4 / k
        const float start = rest + 0.1f;
        Car car = BuildCar({0, start, 0}, setup);
        float highest = -1e9f;
        for (int i = 0; i < 250; ++i) {
            h.StepFixed(1);
            highest = std::max(highest, car.Position().y);
        }
        Figure("light_body_rest_height_m_" + std::to_string(static_cast<int>(mass)) + "kg", car.Position().y, rest);
        EXPECT_LE(highest, start + 0.01f) << mass << " kg thrown up";
        EXPECT_NEAR(car.Position().y, rest, 0.005f) << mass << " kg";
        EXPECT_LT(car.Speed(), 0.01f) << mass << " kg";
        EXPECT_LT(car.body->AngularVelocity().Magnitude(), 0.01f) << mass << " kg";
        for (auto* w : car.wheels) {
            Engine::WheelHit hit;
            ASSERT_TRUE(w->GetGroundHit(hit)) << mass << " kg";
            EXPECT_NEAR(hit.force, mass * kG / 4.0f, 0.05f * mass * kG / 4.0f) << mass << " kg";
        }
    }
}

// A NaN or infinite input for one frame must not stay in the wheel: taken as 0 with one warning,
// and the car drives as before once the input is valid again.
TEST(WheelCollider, ANaNInAFrictionCurveKeepsTheBodyFinite) {
    Engine::Testing::Harness h;
    Ground(0.0f);
    CarSetup setup;
    Car car = BuildCar({0, Car::RestHeight(setup), 0}, setup);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (auto* w : car.wheels) {
        Engine::WheelFrictionCurve forward = w->ForwardFriction();
        forward.stiffness = nan;  // a ground factor gone wrong in content
        w->SetForwardFriction(forward);
        Engine::WheelFrictionCurve sideways = w->SidewaysFriction();
        sideways.extremumSlip = nan;
        sideways.asymptoteSlip = nan;
        w->SetSidewaysFriction(sideways);
    }
    car.Motor(500.0f);
    RunFor(h, 1.0f);
    EXPECT_TRUE(std::isfinite(car.Position().x) && std::isfinite(car.Position().y) && std::isfinite(car.Position().z));
    EXPECT_TRUE(std::isfinite(car.body->Velocity().z));
    for (auto* w : car.wheels) EXPECT_TRUE(std::isfinite(w->Rpm()));
}

TEST(WheelCollider, NonFiniteInputsCountAsZeroWithOneWarning) {
    using Engine::WheelCollider;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        void (WheelCollider::*set)(float);
        float (WheelCollider::*get)() const;
        float bad;
    } cases[] = {{"motor torque", &WheelCollider::SetMotorTorque, &WheelCollider::MotorTorque, nan},
                 {"brake torque", &WheelCollider::SetBrakeTorque, &WheelCollider::BrakeTorque, inf},
                 {"steer angle", &WheelCollider::SetSteerAngle, &WheelCollider::SteerAngle, -inf},
                 {"force application distance", &WheelCollider::SetForceAppPointDistance,
                  &WheelCollider::ForceAppPointDistance, nan}};
    for (const Case& k : cases) {
        Engine::Testing::Harness h;
        Ground(0.0f);
        CarSetup setup;
        Car car = BuildCar({0, Car::RestHeight(setup), 0}, setup);
        RunFor(h, 0.5f);
        Engine::Testing::LogCapture log;
        for (int i = 0; i < 10; ++i) {  // a script feeding the bad value every frame
            for (auto* w : car.wheels) (w->*k.set)(k.bad);
            h.StepFixed(1);
        }
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, k.what), 4) << k.what;  // one per wheel
        EXPECT_EQ((car.wheels[2]->*k.get)(), 0.0f) << k.what;
        for (auto* w : car.wheels) {
            EXPECT_TRUE(std::isfinite(w->Rpm())) << k.what;
            (w->*k.set)(0.0f);
        }
        // Then driven as in the acceleration scenario: a = 2 T / r / m.
        const float torque = 500.0f;
        car.Motor(torque);
        const float v0 = car.ForwardSpeed();
        RunFor(h, 2.0f);
        const float expected = 2.0f * torque / setup.radius / setup.mass;
        EXPECT_NEAR((car.ForwardSpeed() - v0) / 2.0f, expected, 0.10f * expected) << k.what;
        EXPECT_TRUE(std::isfinite(car.Position().y)) << k.what;
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 4) << k.what;
    }
}

TEST(WheelCollider, NegativeDamperIsClampedAndAddsNoEnergy) {
    Engine::Testing::Harness h;
    Ground(0.0f);
    CarSetup setup;
    Car car = BuildCar({0, Car::RestHeight(setup) + 0.1f, 0}, setup);
    Engine::Testing::LogCapture log;
    for (auto* w : car.wheels) w->SetSuspensionSpring({setup.spring, -4500.0f, setup.target});
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "damper"), 4);
    EXPECT_EQ(car.wheels[0]->SuspensionSpring().damper, 0.0f);
    // Undamped springs: the body bounces, but never above where it was let go.
    const float start = car.Position().y;
    float highest = -1e9f;
    for (int i = 0; i < 250; ++i) {
        h.StepFixed(1);
        highest = std::max(highest, car.Position().y);
    }
    EXPECT_LE(highest, start + 0.005f);
}
