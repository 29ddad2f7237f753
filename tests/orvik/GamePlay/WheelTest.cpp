/*
 * Checks how a wheel turns its collider's contacts into slip, grip, temperature, suspension
 * travel, torque, damage and the movement of its visual. Tests of single formulas script the
 * contact of a front-left wheel and call its fixed update by hand, so that no physics interferes,
 * while tests of resting, landing, rolling and losing a wheel step the whole simulation. One fixed
 * step is 0.02 s, which is where most expected numbers come from. Values that should be cleared
 * are first set to something else, so that a zero afterwards proves something.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/Content.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/WheelCollider.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "orvik/GamePlay/GroundDetection/GroundConfig.h"
#include "orvik/GamePlay/GroundDetection/GroundDetection.h"
#include "orvik/GamePlay/GroundDetection/ObjectGroundEntity.h"
#include "orvik/GamePlay/VehicleController.h"
#include "tests/orvik/GamePlay/TestCar.h"

namespace {

using Engine::LogLevel;
using Engine::Quaternion;
using Engine::Vector3;
using Orvik::GroundType;
using OrvikTesting::ScriptedWheel;
using OrvikTesting::WheelAt;

class WheelTest : public ::testing::Test {
protected:
    // The content is registered before a test builds a car, since wheels look up their ground
    // configuration in it.
    void SetUp() override { Content::RegisterAll(); }

    // A car held in the air whose front-left wheel takes scripted contacts, one FixedUpdate at a time.
    ScriptedWheel* ScriptedFrontLeft(const OrvikTesting::TestCarOptions& options = {}) {
        // Tests using this helper call the wheel's update directly, so the car does not fall and
        // the contact below stays as it is set.
        car = OrvikTesting::TestCar({0, 5, 0}, options);
        ScriptedWheel* wheel = WheelAt(*car, 0);
        wheel->scripted = true;
        wheel->grounded = true;
        wheel->hit.point = {-0.8f, 0, 1.3f};
        return wheel;
    }
    float SidewaysStiffness(const ScriptedWheel* w) const { return w->WheelCollider->SidewaysFriction().stiffness; }

    Engine::Testing::Harness h;
    // The scene owns the car; this is just a handle to the one a test built last.
    Orvik::VehicleController* car = nullptr;
};

TEST_F(WheelTest, ACarRestsOnItsWheelsAndTakesTheGroundUnderThem) {
    Engine::SceneObject* ground = OrvikTesting::FlatGround();
    ground->AddComponent<Orvik::ObjectGroundEntity>()->GroundType = GroundType::Sand;
    car = OrvikTesting::TestCar({0, 0.8f, 0});
    // Three seconds, enough for the drop to die out before the resting values are read.
    h.StepFixed(150);
    EXPECT_TRUE(car->VehicleIsGrounded());
    for (int i = 0; i < 4; ++i) {
        const ScriptedWheel* w = WheelAt(*car, i);
        EXPECT_TRUE(w->IsGrounded()) << i;
        // The limits keep the suspension off both end stops: neither fully extended nor bottomed
        // out.
        EXPECT_GT(w->SuspensionPos, 0.05f) << i;
        EXPECT_LT(w->SuspensionPos, 0.95f) << i;
        ASSERT_NE(w->CurrentGroundConfig(), nullptr);
        EXPECT_EQ(w->CurrentGroundConfig()->GroundType, GroundType::Sand) << i;
        EXPECT_FLOAT_EQ(w->GroundStiffness, 0.6f);
        // The ground's stiffness has to reach the collider, not just the wheel's own field, or it
        // would not change the grip.
        EXPECT_FLOAT_EQ(w->WheelCollider->ForwardFriction().stiffness, 0.6f);
        EXPECT_LT(w->CurrentForwardSlip, 0.05f) << i;
        EXPECT_NEAR(w->HitPoint.y, 0.0f, 0.02f) << i;
    }
    EXPECT_LT(car->RB()->Velocity().Magnitude(), 0.05f);
}

TEST_F(WheelTest, AWheelInTheAirHasNoSlipAndTheDefaultGroundAndCools) {
    ScriptedWheel* w = ScriptedFrontLeft();
    w->hit.forwardSlip = 2.0f;
    w->hit.sidewaysSlip = -1.0f;
    w->FixedUpdate();
    // The slip must be above zero here, or the zeros below would say nothing about leaving the
    // ground.
    EXPECT_GT(w->CurrentForwardSlip, 0);
    w->WheelTemperature = 0.5f;
    w->grounded = false;
    for (int i = 0; i < 50; ++i) w->FixedUpdate();  // one second
    EXPECT_FALSE(w->IsGrounded());
    for (float v : {w->CurrentForwardSlip, w->CurrentSidewaysSlip, w->SlipNormalized, w->ForwardSlipNormalized,
                    w->SidewaysSlipNormalized, w->SuspensionPos, w->PrevSuspensionPos, w->SuspensionPosDiff})
        EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(w->CurrentGroundConfig(), Orvik::GroundDetection::GetDefaultGroundConfig());
    // Cooling takes off 0.1 per second: 50 steps of 0.02 s bring 0.5 down to 0.4.
    EXPECT_NEAR(w->WheelTemperature, 0.4f, 1e-4f);
}

TEST_F(WheelTest, SlipsAreAveragedOverTwoStepsNormalisedAndHeatTheTyre) {
    ScriptedWheel* w = ScriptedFrontLeft();  // extremum slips 0.4 forwards, 0.2 sideways; asymptote 0.8 forwards
    w->hit.forwardSlip = -1.6f;
    w->hit.sidewaysSlip = 0.1f;
    w->FixedUpdate();
    // The sign is dropped and the result is averaged with the previous one: (0 + 1.6) / 2 = 0.8,
    // and sideways (0 + 0.1) / 2 = 0.05.
    EXPECT_FLOAT_EQ(w->CurrentForwardSlip, 0.8f);
    EXPECT_FLOAT_EQ(w->CurrentSidewaysSlip, 0.05f);
    EXPECT_FALSE(w->HasForwardSlip());  // exactly at the asymptote is not beyond it
    EXPECT_EQ(w->WheelTemperature, 0.0f);
    w->FixedUpdate();
    // The average uses the previous result, not the previous raw slip: (0.8 + 1.6) / 2 = 1.2. Two
    // raw values of 1.6 would have given 1.6.
    EXPECT_FLOAT_EQ(w->CurrentForwardSlip, 1.2f);
    // Each slip is divided by its own extremum: 1.2 / 0.4 = 3 forwards and 0.075 / 0.2 = 0.375
    // sideways. The combined value equals the larger of the two.
    EXPECT_FLOAT_EQ(w->ForwardSlipNormalized, 3.0f);
    EXPECT_FLOAT_EQ(w->SidewaysSlipNormalized, 0.375f);
    EXPECT_FLOAT_EQ(w->SlipNormalized, 3.0f);
    EXPECT_TRUE(w->HasForwardSlip());
    EXPECT_NEAR(w->WheelTemperature, 0.1f * 0.02f, 1e-6f);
    // The first step did not heat the tyre, so these 49 and the one before them make 50 heating
    // steps, or one second at 0.1 per second.
    for (int i = 0; i < 49; ++i) w->FixedUpdate();  // one second of slipping in all
    EXPECT_NEAR(w->WheelTemperature, 0.1f, 1e-4f);
}

TEST_F(WheelTest, SideGripFallsAsTheTyreSpinsOrLocks) {
    ScriptedWheel* w = ScriptedFrontLeft();
    struct Case { float forwardSlipNormalized, share; };
    // The share is 1 up to the extremum, falls in a straight line to 0.3 at twice the extremum and
    // stays there: halfway, at 1.5, it is 0.65.
    const Case cases[] = {{0.5f, 1.0f}, {1.0f, 1.0f}, {1.5f, 0.65f}, {2.0f, 0.3f}, {4.0f, 0.3f}};
    for (const Case& c : cases) {
        const float slip = c.forwardSlipNormalized * 0.4f;
        w->CurrentForwardSlip = slip;  // steady: the average stays where it is
        w->hit.forwardSlip = slip;
        w->FixedUpdate();
        EXPECT_NEAR(SidewaysStiffness(w), c.share * w->GroundStiffness, 1e-5f) << c.forwardSlipNormalized;
        // Forward grip keeps the ground's full stiffness; the loss applies sideways alone.
        EXPECT_FLOAT_EQ(w->WheelCollider->ForwardFriction().stiffness, w->GroundStiffness);
        EXPECT_FLOAT_EQ(w->WheelCollider->SidewaysFriction().extremumSlip, 0.2f);
    }
}

TEST_F(WheelTest, ARisingBrakeIsEasedInAndAReleaseIsAtOnce) {
    ScriptedWheel* w = ScriptedFrontLeft();  // 1500 N·m at full brake, rate 2 per second
    w->SetBrakeTorque(1.0f);
    w->FixedUpdate();
    // At a rate of 2 per second a 0.02 s step closes 0.04 of the gap: 1500 * 0.04 = 60.
    EXPECT_NEAR(w->WheelCollider->BrakeTorque(), 60.0f, 1e-3f);
    w->FixedUpdate();
    // The second step closes 0.04 of the remaining 1440, which gives 117.6.
    EXPECT_NEAR(w->WheelCollider->BrakeTorque(), 60.0f + 1440.0f * 0.04f, 1e-2f);
    w->SetBrakeTorque(0.05f);  // below what is applied: dropped to at once
    w->FixedUpdate();
    // The new target is 1500 * 0.05 = 75, less than the 117.6 applied, so there is no easing.
    EXPECT_FLOAT_EQ(w->WheelCollider->BrakeTorque(), 75.0f);
    w->SetBrakeTorque(0.0f);
    w->FixedUpdate();
    EXPECT_EQ(w->WheelCollider->BrakeTorque(), 0.0f);
}

TEST_F(WheelTest, TorqueSteerAndHandBrakeReachOnlyTheWheelsMeantForThem) {
    car = OrvikTesting::TestCar({0, 5, 0});
    ScriptedWheel* front = WheelAt(*car, 0);  // steers, not driven, no hand brake
    ScriptedWheel* rear = WheelAt(*car, 2);   // driven, hand-braked, does not steer
    // A marker value: if it is still there afterwards, the call for a wheel that is not driven
    // left the collider alone.
    front->WheelCollider->SetMotorTorque(11);
    front->SetMotorTorque(300);
    rear->SetMotorTorque(300);
    EXPECT_EQ(front->WheelCollider->MotorTorque(), 11);
    EXPECT_EQ(rear->WheelCollider->MotorTorque(), 300);
    // The second argument lets torque through to a wheel that is not driven.
    front->SetMotorTorque(-50, true);
    EXPECT_EQ(front->WheelCollider->MotorTorque(), -50);

    front->SteerPercent = -0.5f;
    front->SetSteerAngle(30);
    rear->SetSteerAngle(30);
    // The steering share is signed, so -0.5 of 30 degrees turns this wheel 15 degrees the other
    // way.
    EXPECT_FLOAT_EQ(front->WheelCollider->SteerAngle(), -15);
    EXPECT_EQ(rear->WheelCollider->SteerAngle(), 0);
    EXPECT_FALSE(rear->IsSteeringWheel());

    front->SetBrakeTorque(0.5f);
    front->SetHandBrake(true);  // not a hand-brake wheel: its foot brake is released too
    rear->SetHandBrake(true);
    EXPECT_EQ(front->CurrentBrakeTorque, 0);
    // The hand brake asks for the full 1500 N·m.
    EXPECT_EQ(rear->CurrentBrakeTorque, 1500);
}

TEST_F(WheelTest, ALostWheelStopsSlippingDropsItsVisualAndARestoreRefitsIt) {
    OrvikTesting::FlatGround();
    car = OrvikTesting::TestCar({0, 0.8f, 0});
    h.StepFixed(50);
    ScriptedWheel* w = WheelAt(*car, 0);
    Engine::Transform* view = w->WheelView.Get();
    Engine::Transform* wheelObject = w->GetTransform();
    // The slips are set to 1 so that the zeros below must come from losing the wheel.
    w->CurrentForwardSlip = w->CurrentSidewaysSlip = w->SlipNormalized = 1;
    w->ForwardSlipNormalized = w->SidewaysSlipNormalized = 1;

    w->SetDamage(1000);
    EXPECT_TRUE(w->IsDead());
    for (float v : {w->CurrentForwardSlip, w->CurrentSidewaysSlip, w->SlipNormalized, w->ForwardSlipNormalized,
                    w->SidewaysSlipNormalized})
        EXPECT_EQ(v, 0.0f);
    EXPECT_FALSE(w->IsGrounded());
    EXPECT_FALSE(w->Enabled());
    EXPECT_FALSE(w->WheelCollider->Enabled());
    // The visual leaves the car and gets a body with the wheel's mass and an enabled mesh
    // collider, so it can roll away by itself.
    EXPECT_EQ(view->Parent(), nullptr);
    auto* loose = view->GetSceneObject()->GetComponent<Engine::Rigidbody>();
    ASSERT_NE(loose, nullptr);
    EXPECT_FLOAT_EQ(loose->Mass(), w->WheelCollider->Mass());
    EXPECT_TRUE(view->GetSceneObject()->GetComponentInChildren<Engine::MeshCollider>(true)->Enabled());
    h.StepFixed(10);
    EXPECT_EQ(w->CurrentForwardSlip, 0.0f);  // no physics step runs on a lost wheel

    w->RestoreObject();
    // The restore is checked after a frame, because the body on the visual is removed during a
    // step and not inside the call.
    h.Step();
    EXPECT_FALSE(w->IsDead());
    EXPECT_TRUE(w->Enabled());
    EXPECT_TRUE(w->WheelCollider->Enabled());
    EXPECT_EQ(view->Parent(), wheelObject);
    EXPECT_EQ(view->GetSceneObject()->GetComponent<Engine::Rigidbody>(), nullptr);
    // Back on the car the mesh collider must be off, since the wheel collider carries the contact
    // again.
    EXPECT_FALSE(view->GetSceneObject()->GetComponentInChildren<Engine::MeshCollider>(true)->Enabled());
    h.StepFixed(50);
    EXPECT_TRUE(w->IsGrounded());
}

TEST_F(WheelTest, DamageBendsTheVisualPartsEvenOnADeadWheelAndRestoreStraightensThem) {
    ScriptedWheel* w = ScriptedFrontLeft();
    Engine::Transform* tyre = w->ViewChilds.at(0).Get();
    const Quaternion straight = tyre->LocalRotation();
    // The bend is 5 degrees * damage / full health, so 50 of 100 gives 2.5.
    w->SetDamage(50);  // 5 degrees at full health: 2.5 degrees
    EXPECT_NEAR(Quaternion::Angle(tyre->LocalRotation(), straight), 2.5f, 1e-2f);
    w->SetDamage(60);   // the killing hit: 3 degrees more
    // Neither of the last two hits is capped by the health that is left: 60 counts in full for 3
    // degrees and 200 gives 10, so the total is 15.5.
    w->SetDamage(200);  // on the dead wheel: 10 degrees more
    EXPECT_TRUE(w->IsDead());
    EXPECT_NEAR(Quaternion::Angle(tyre->LocalRotation(), straight), 2.5f + 3.0f + 10.0f, 1e-2f);
    w->RestoreObject();
    EXPECT_LT(Quaternion::Angle(tyre->LocalRotation(), straight), 1e-3f);
}

TEST_F(WheelTest, AResetVehicleStartsItsWheelsFromNoSlipOnTheDefaultGround) {
    ScriptedWheel* w = ScriptedFrontLeft();
    w->CurrentForwardSlip = w->CurrentSidewaysSlip = w->SlipNormalized = 2;
    w->ForwardSlipNormalized = w->SidewaysSlipNormalized = 2;
    // Sand with its stiffness of 0.6 differs from the default ground, which makes the return to
    // asphalt and 1.0 visible.
    w->SetCurrentGroundConfig(Orvik::GroundDetection::GetGroundConfig(GroundType::Sand));
    EXPECT_FLOAT_EQ(w->GroundStiffness, 0.6f);
    car->ResetVehicle();
    EXPECT_EQ(w->CurrentForwardSlip + w->CurrentSidewaysSlip + w->SlipNormalized + w->ForwardSlipNormalized +
                  w->SidewaysSlipNormalized,
              0.0f);
    EXPECT_EQ(w->CurrentGroundConfig()->GroundType, GroundType::Asphalt);
    EXPECT_FLOAT_EQ(w->GroundStiffness, 1.0f);
    w->SetCurrentGroundConfig(nullptr);  // none keeps the stiffness
    EXPECT_FLOAT_EQ(w->GroundStiffness, 1.0f);
}

// Dropped onto the ground, a wheel reports the contact as soon as the step that found it has run,
// so the vehicle (whose step runs before its wheels') sees it in the very next step.
TEST_F(WheelTest, GroundContactIsTheCollidersFromTheStepThatFoundIt) {
    OrvikTesting::FlatGround();
    car = OrvikTesting::TestCar({0, 1.5f, 0});
    ScriptedWheel* w = WheelAt(*car, 0);
    int touchdown = -1;
    // The loop ends at the first contact; until then the wheel and its collider must agree after
    // every single step.
    for (int step = 0; step < 100 && touchdown < 0; ++step) {
        h.StepFixed(1);
        ASSERT_EQ(w->IsGrounded(), w->WheelCollider->IsGrounded()) << "step " << step;
        if (w->WheelCollider->IsGrounded()) touchdown = step;
    }
    ASSERT_GT(touchdown, 0) << "it fell before it landed";
    // The vehicle's step runs before those of its wheels, so it can report the contact one step
    // later.
    h.StepFixed(1);
    EXPECT_TRUE(car->VehicleIsGrounded());
}

TEST_F(WheelTest, SuspensionIsMeasuredInTheWheelsOwnSpaceFromCreationOn) {
    // On its side the car's wheels hang along world X: measured in world offsets they would read
    // half-compressed, in their own space they are fully extended.
    car = OrvikTesting::TestCar({0, 5, 0}, {}, Quaternion::Euler(0, 0, 90));
    // No physics step has run yet, so these values come from the creation of the car.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(WheelAt(*car, i)->SuspensionPos, 0.0f) << i;

    OrvikTesting::TestCarOptions rigid;
    // With no travel at all there is nothing to divide by, and the position has to read 0 although
    // the wheel stands on the ground.
    rigid.suspensionDistance = 0.0f;
    OrvikTesting::FlatGround();
    car = OrvikTesting::TestCar({10, 0.8f, 0}, rigid);
    h.StepFixed(50);
    EXPECT_TRUE(WheelAt(*car, 0)->IsGrounded());
    EXPECT_EQ(WheelAt(*car, 0)->SuspensionPos, 0.0f);
}

TEST_F(WheelTest, TheVisualSpinStaysWithinOneTurnAndWaitsForTheVehicleToBeSeen) {
    ScriptedWheel* w = ScriptedFrontLeft();
    w->scripted = true;
    w->rpm = 1000;
    w->AdvanceRotateAngle(1.0f);  // 6280 degrees
    // The angle grows by 6.28 degrees per second for each rpm and wraps at 360: 6280 - 17 * 360 =
    // 160.
    EXPECT_NEAR(w->CurrentRotateAngle, 160.0f, 1e-2f);
    w->rpm = -1000;
    w->AdvanceRotateAngle(0.5f);  // -3140 degrees
    // A negative result wraps upwards: 160 - 3140 = -2980, and adding 9 * 360 gives 260.
    EXPECT_NEAR(w->CurrentRotateAngle, 260.0f, 1e-2f);

    // No camera sees the car headless: the visual stays where it was built.
    const Vector3 before = w->WheelView->LocalPosition();
    h.Step(5);
    // Neither the visual nor its angle may move during these frames, although the wheel's rpm is
    // still set.
    EXPECT_EQ(w->WheelView->LocalPosition(), before);
    EXPECT_NEAR(w->CurrentRotateAngle, 260.0f, 1e-2f);
}

TEST_F(WheelTest, AntiRollBarsHoldTheBodyFlatterUnderASideLoad) {
    OrvikTesting::FlatGround();
    // Builds a car with the given bar strength and lets it settle. The two cars stand 40 m apart,
    // so they cannot touch.
    auto roll = [&](float antiRollBar, float x) {
        OrvikTesting::TestCarOptions options;
        options.antiRollBar = antiRollBar;
        Orvik::VehicleController* v = OrvikTesting::TestCar({x, 0.8f, 0}, options);
        h.StepFixed(50);
        return v;
    };
    Orvik::VehicleController* soft = roll(0, -20);
    Orvik::VehicleController* stiff = roll(1.5f, 20);
    float softRoll = 0, stiffRoll = 0;
    for (int i = 0; i < 40; ++i) {
        // A torque acts for one step only, so it is applied again before each one, equally on both
        // cars.
        for (auto* v : {soft, stiff}) v->RB()->AddRelativeTorque({0, 0, 2500});
        h.StepFixed(1);
        // The largest lean is kept, because the body may already be swinging back at the last
        // step.
        softRoll = std::max(softRoll, std::fabs(Engine::Vector3::Angle(soft->GetTransform()->Up(), Vector3::up())));
        stiffRoll = std::max(stiffRoll, std::fabs(Engine::Vector3::Angle(stiff->GetTransform()->Up(), Vector3::up())));
    }
    // The soft car must lean noticeably, or the comparison below would be between two near-zero
    // angles.
    EXPECT_GT(softRoll, 0.5f);
    EXPECT_LT(stiffRoll, softRoll * 0.8f);
}

TEST_F(WheelTest, AWheelOutsideAVehicleRemovesItself) {
    Engine::Testing::LogCapture log;
    auto* o = Engine::SceneObject::Create("Stray");
    o->AddComponent<Engine::WheelCollider>();
    o->AddComponent<Orvik::Wheel>();
    // The error is logged while the component is being added; the component itself goes away
    // during the next step.
    EXPECT_EQ(log.Count(LogLevel::Error, "[Wheel] Parents without CarController"), 1);
    h.Step();
    EXPECT_EQ(o->GetComponent<Orvik::Wheel>(), nullptr);
}

TEST_F(WheelTest, AZeroExtremumInContentWarnsOnceAndReadsAsNoSlip) {
    Engine::Testing::LogCapture log;
    OrvikTesting::TestCarOptions options;
    options.forwardExtremumSlip = 0.0f;
    ScriptedWheel* w = ScriptedFrontLeft(options);
    // The car is built with this extremum on every wheel, so one warning per wheel makes four.
    EXPECT_EQ(log.Count(LogLevel::Warning, "no positive extremum slip"), 4);
    w->hit.forwardSlip = 1.0f;
    w->FixedUpdate();
    EXPECT_EQ(w->ForwardSlipNormalized, 0.0f);
    // Sideways grip depends on the normalised forward slip, so a division by zero there would
    // spread into the collider's friction.
    EXPECT_TRUE(std::isfinite(SidewaysStiffness(w)));
}

}  // namespace
