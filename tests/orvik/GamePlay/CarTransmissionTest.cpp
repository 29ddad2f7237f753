#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/Support/CarBench.h"

namespace CarBenchTest {

TEST(CarGearbox, NeutralPicksReverseOnBrakeAndFirstOnThrottleAndReverseSwapsThePedals) {
    Bench b;
    std::vector<int> gears;
    b.car->OnChangeGearAction.Add([&](int gear) { gears.push_back(gear); });
    EXPECT_EQ(b.car->AllGearsRatio, (std::vector<float>{-12, 0, 12, 8, 4}));

    b.pedals->brake = 1;
    b.Steps();
    EXPECT_EQ(b.car->CurrentGear(), -1);
    b.Steps();
    EXPECT_EQ(b.car->CurrentAcceleration, 1) << "in reverse the brake pedal drives";
    EXPECT_EQ(b.car->CurrentBrake, 0);
    EXPECT_LT(b.MotorTorque(2), 0) << "backwards";
    EXPECT_EQ(b.MotorTorque(0), 0) << "front wheels are not driven";

    // Off the pedal at 3 m/s: reverse is kept while the wheels roll backwards, neutral once they do not.
    b.pedals->brake = 0;
    b.SetSpeed(-3);
    b.AllWheels(-50);
    b.Steps();
    EXPECT_EQ(b.car->CurrentGear(), -1);
    b.AllWheels(0);
    b.Steps();
    EXPECT_EQ(b.car->CurrentGear(), 0);
    b.SetSpeed(0);

    b.pedals->acceleration = 1;
    b.Steps();
    EXPECT_EQ(b.car->CurrentGear(), 1);
    EXPECT_EQ(gears, (std::vector<int>{-1, 0, 1}));
}

TEST(CarGearbox, ShiftsUpAtTheShiftSpeedOnlyWithGripAndDownWhenTheLowerGearHasRoom) {
    Bench b;
    b.pedals->acceleration = 1;
    b.Steps();
    ASSERT_EQ(b.car->CurrentGear(), 1);

    // Wheels at 6600 rpm of engine speed in first gear, but slipping or in the air: no up-shift.
    // Rolling backwards the engine revs freely against the wheels, past the shift speed: no up-shift
    // either, or the car would climb to its top gear and never drive away; nor while the body still
    // rolls back and a tyre fighting it spins forwards for a moment.
    struct Case { float wheelRpm, slip; bool grounded; float speed; };
    for (const Case& c : {Case{6600.0f / 12.0f, 0.95f, true, 0}, Case{6600.0f / 12.0f, 0, false, 0}, Case{-50, 0, true, 0},
                          Case{6600.0f / 12.0f, 0, true, -1}}) {
        b.AllWheels(c.wheelRpm, c.slip, c.grounded);
        b.SetSpeed(c.speed);
        b.Seconds(1);
        EXPECT_GT(b.car->EngineRPM, b.car->Engine.RPMToNextGear) << "wheels " << c.wheelRpm;
        EXPECT_EQ(b.car->CurrentGear(), 1) << "wheels " << c.wheelRpm << " slip " << c.slip << " grounded " << c.grounded;
    }
    b.AllWheels(6600.0f / 12.0f);
    b.SetSpeed(0);
    b.Steps(3);
    EXPECT_EQ(b.car->CurrentGear(), 2);
    EXPECT_TRUE(b.car->InChangeGear());
    EXPECT_EQ(b.MotorTorque(2), 0) << "no torque during the change";
    b.Seconds(0.34f);  // 0.3 s of change, then the torque comes back at the next step
    EXPECT_FALSE(b.car->InChangeGear());
    EXPECT_GT(b.MotorTorque(2), 0);

    // In second gear (8) the same wheel speed is 4400 rpm; first gear would give 6600, above
    // 6500 - 500: stays. Slower wheels let it drop: at 3000 rpm first gear would give 4500.
    b.Seconds(1);
    EXPECT_EQ(b.car->CurrentGear(), 2);
    b.AllWheels(3000.0f / 8.0f);
    b.Seconds(1);
    EXPECT_EQ(b.car->CurrentGear(), 1);

    // Off the throttle first gear is kept while rolling (the engine never falls below idle, and
    // only idle - 10 rpm would drop it), and left for neutral once the car is below 1 m/s.
    b.pedals->acceleration = 0;
    b.SetSpeed(3);
    b.AllWheels(20);
    b.Seconds(2);
    EXPECT_EQ(b.car->CurrentGear(), 1);
    EXPECT_NEAR(b.car->EngineRPM, b.car->MinRPM(), 5.0f);
    b.SetSpeed(0.5f);
    b.Steps();
    EXPECT_EQ(b.car->CurrentGear(), 0);
}

TEST(CarGearbox, AWheelSpinningPastTheEngineGetsABrakingTorque) {
    Bench b({.automatic = false});
    b.car->SetCurrentGear(1);
    b.pedals->acceleration = 1;
    b.AllWheels(1000.0f / 12.0f);  // engine settles at 1000 rpm with the wheels
    b.Seconds(2);
    const float full = 1 * 1 * (150.0f / 2) * 12;
    EXPECT_NEAR(b.MotorTorque(2), full, 1.0f);
    b.wheels[2]->rpm = 3 * b.car->EngineRPM / 12.0f;  // three times what the engine allows
    b.Steps();
    const float q = b.wheels[2]->rpm / (400.0f / 12.0f + b.car->EngineRPM / 12.0f);
    EXPECT_GT(q, 1);
    EXPECT_NEAR(b.MotorTorque(2), full * (1 - q), 5.0f);
    EXPECT_NEAR(b.MotorTorque(3), full, 5.0f) << "only the spinning wheel";
}

TEST(CarBrakes, HandBrakeLaunchHoldAntiLockAndFootBrake) {
    Bench b({.automatic = false}, [](Orvik::CarController& c) { c.Steer.ABS = 1; });
    b.car->SetCurrentGear(1);
    auto brakes = [&] {
        b.Steps();
        std::vector<float> t;
        for (auto* w : b.wheels) t.push_back(w->WheelCollider->BrakeTorque());
        return t;
    };
    b.pedals->brake = 0.5f;
    b.SetSpeed(10);
    EXPECT_EQ(brakes(), (std::vector<float>{500, 500, 500, 500}));

    // Anti-lock releases a wheel above 2.8 - 1.2 x ABS = 1.6 of normalised slip.
    b.wheels[0]->forwardSlipNormalized = 1.5f;
    b.wheels[1]->forwardSlipNormalized = 1.7f;
    b.Steps(20);
    EXPECT_EQ(brakes(), (std::vector<float>{500, 0, 500, 500}));
    EXPECT_TRUE(b.car->ABSIsActive);
    b.car->Steer.ABS = 0;
    EXPECT_EQ(brakes(), (std::vector<float>{500, 500, 500, 500}));
    EXPECT_FALSE(b.car->ABSIsActive);

    // Throttle and brake together below 5 m/s: the driven (rear) wheels stay free.
    b.SetSpeed(2);
    b.pedals->acceleration = 1;
    EXPECT_EQ(brakes(), (std::vector<float>{500, 500, 0, 0}));

    // The hand brake holds the hand-brake wheels fully and overrides the foot brake.
    b.pedals->handBrake = true;
    EXPECT_EQ(brakes(), (std::vector<float>{0, 0, 1000, 1000}));
}

TEST(CarSteering, SteersTowardsTheSpeedScaledTargetAtTheCurveRate) {
    Bench b({}, [](Orvik::CarController& c) {
        c.Steer.MaxSteerAngle = 30;
        c.Steer.SteerLimitCurve = Engine::AnimationCurve::Linear(0, 1, 20, 0.5f);
    });
    b.pedals->horizontal = 1;
    b.Steps();
    EXPECT_NEAR(b.car->CurrentSteerAngle, 100 * kDt, 1e-3f) << "100 degrees/s, standing still";
    b.Seconds(1);
    EXPECT_NEAR(b.car->CurrentSteerAngle, 30, 1e-3f);
    EXPECT_NEAR(b.wheels[0]->WheelCollider->SteerAngle(), 30, 1e-3f);
    EXPECT_EQ(b.wheels[2]->WheelCollider->SteerAngle(), 0) << "rear wheels do not steer";

    // At 10 m/s straight ahead the limit curve halves the rate and gives 0.75 of the lock.
    b.SetSpeed(10);
    b.Seconds(2);
    EXPECT_NEAR(b.car->CurrentSteerAngle, 30 * 0.75f, 0.5f);

    b.pedals->horizontal = -1;
    b.car->SetEnabled(false);
    b.car->SetEnabled(true);
    b.Steps();
    const float before = b.car->CurrentSteerAngle;
    b.Steps();
    EXPECT_NEAR(before - b.car->CurrentSteerAngle, 0.75f * 100 * kDt, 0.2f);
}

}  // namespace CarBenchTest

namespace CarBenchTest {

TEST(CarSteering, AssistsCounterSteerIntoASlideAndTheHandBrakeHelpsTheYaw) {
    Bench b({}, [](Orvik::CarController& c) {
        c.Steer.MaxSteerAngle = 30;
        c.Steer.HandBrakeAngularHelpCurve = Engine::AnimationCurve::Constant(-10, 10, 2);  // rad/s²
    });
    b.pedals->acceleration = 1;
    b.AllWheels(300);
    b.Steps();
    ASSERT_EQ(b.car->CurrentGear(), 1);
    b.car->Engine.RPMToNextGear = 1e9f;  // stay in first gear

    // Sliding 10 degrees to the right at 10 m/s with the wheel straight: the front wheels turn into
    // the slide by HelpDriftIntensity (0.8) of the velocity angle.
    const float slide = 10 * 3.14159265f / 180;
    b.SetSpeed(0);
    b.body->SetVelocity({10 * std::sin(slide), 0, 10 * std::cos(slide)});
    b.Seconds(1);
    EXPECT_NEAR(b.car->VelocityAngle(), 10, 0.1f);
    EXPECT_NEAR(b.car->CurrentSteerAngle, 8, 0.1f);

    // Steering right under the hand brake adds yaw: k x curve = 1 x (10 / 20) x 0.02 s x 2 rad/s² per step.
    b.pedals->horizontal = 1;
    b.pedals->handBrake = true;
    b.body->SetAngularVelocity({0, 0, 0});
    b.body->SetVelocity({10 * std::sin(slide), 0, 10 * std::cos(slide)});
    b.Steps();
    EXPECT_NEAR(b.body->AngularVelocity().y, 0.5f * kDt * 2, 2e-3f);
}

}  // namespace CarBenchTest

namespace CarBenchTest {

TEST(CarSteering, TheVisualSteeringWheelTurnsWithTheSteerAngleAboutItsStartTilt) {
    Engine::Transform* wheel = nullptr;
    Bench b({}, [&](Orvik::CarController& c) {
        auto* o = Engine::SceneObject::Create("Steering Wheel", c.GetTransform());
        o->GetTransform()->SetLocalEulerAngles({20, 0, 0});
        wheel = o->GetTransform();
        c.SteerWheel = wheel;
        c.SteerWheelMaxAngle = 450;
        c.Steer.MaxSteerAngle = 30;
    });
    EXPECT_NEAR(b.car->SteerWheelStartXAngle, 20, 1e-3f);
    b.pedals->horizontal = 0.5f;
    b.Seconds(1);
    ASSERT_NEAR(b.car->CurrentSteerAngle, 15, 1e-3f);
    // Half lock: 225 degrees about the wheel's back axis, after its 20 degree tilt.
    const Engine::Quaternion expected = Engine::Quaternion::AngleAxis(20, Vector3::right()) *
                                        Engine::Quaternion::AngleAxis(225, Vector3::back());
    EXPECT_GT(std::fabs(Engine::Quaternion::Dot(wheel->LocalRotation(), expected)), 0.9999f);
}

}  // namespace CarBenchTest
