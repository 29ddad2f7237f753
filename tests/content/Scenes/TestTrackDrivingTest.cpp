#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/Vehicles/VehicleCatalog.h"
#include "engine/Runtime/Time.h"
#include "orvik/GamePlay/Controls/ScriptedDriver.h"
#include "tests/Support/HubRecorder.h"
#include "tests/Support/PlayerOnTestTrack.h"

namespace PlayerDrive {

namespace {

// What the car reads while each key (or pad control) of the "Player" map is held.
TEST(TestTrackDriving, EachBoundControlReachesTheCarAsTheDriverValue) {
    struct Case {
        std::string control;
        float value;
        float acceleration, brakeReverse, targetHorizontal;
        bool handBrake, boost;
    };
    const std::vector<Case> cases = {
        {"<Keyboard>/w", 1, 1, 0, 0, false, false},
        {"<Keyboard>/upArrow", 1, 1, 0, 0, false, false},
        {"<Keyboard>/s", 1, 0, 1, 0, false, false},
        {"<Gamepad>/rightTrigger", 0.4f, 0.4f, 0, 0, false, false},
        {"<Gamepad>/leftTrigger", 0.6f, 0, 0.6f, 0, false, false},
        {"<Keyboard>/a", 1, 0, 0, -1, false, false},
        {"<Keyboard>/rightArrow", 1, 0, 0, 1, false, false},
        {"<Keyboard>/space", 1, 0, 0, 0, true, false},
        {"<Keyboard>/rightShift", 1, 0, 0, 0, false, true},
        {"<Gamepad>/buttonSouth", 1, 0, 0, 0, false, true},
    };
    PlayerOnTestTrack t;
    ASSERT_NE(t.driver, nullptr);
    ASSERT_EQ(t.car->Control(), t.driver) << "the scene's player drives the car";
    for (const Case& c : cases) {
        t.Press(c.control, c.value);
        t.harness.Step();
        EXPECT_FLOAT_EQ(t.driver->Acceleration(), c.acceleration) << c.control;
        EXPECT_FLOAT_EQ(t.driver->BrakeReverse(), c.brakeReverse) << c.control;
        EXPECT_FLOAT_EQ(t.driver->TargetHorizontal(), c.targetHorizontal) << c.control;
        EXPECT_EQ(t.driver->HandBrake(), c.handBrake) << c.control;
        EXPECT_EQ(t.driver->Boost(), c.boost) << c.control;
        t.Press(c.control, 0);
        t.harness.Step();
        // A release is a value of 0: nothing stays held.
        EXPECT_EQ(t.driver->Acceleration(), 0.0f) << c.control << " released";
        EXPECT_EQ(t.driver->BrakeReverse(), 0.0f) << c.control << " released";
        EXPECT_EQ(t.driver->TargetHorizontal(), 0.0f) << c.control << " released";
        EXPECT_FALSE(t.driver->HandBrake() || t.driver->Boost()) << c.control << " released";
    }
}

TEST(TestTrackDriving, KeysAlreadyHeldWhenTheDriverArrivesCount) {
    PlayerOnTestTrack t;
    ASSERT_NE(t.car, nullptr);
    Engine::Destroy(t.driver);
    for (const char* key : {"<Keyboard>/w", "<Keyboard>/d", "<Keyboard>/space", "<Keyboard>/rightShift"}) t.Press(key);
    t.harness.Step();
    auto* late = Engine::SceneObject::Create("Late Player")->AddComponent<Orvik::CarControllerInput>();
    EXPECT_EQ(late->Acceleration(), 1.0f);
    EXPECT_EQ(late->TargetHorizontal(), 1.0f);
    EXPECT_TRUE(late->HandBrake());
    EXPECT_TRUE(late->Boost());
}

TEST(TestTrackDriving, SteeringSwingsAtItsChangeSpeedAndHoldsStillWhilePaused) {
    PlayerOnTestTrack t;
    ASSERT_NE(t.driver, nullptr);
    t.harness.SetFrameDelta(0.05);
    t.Press("<Keyboard>/d");
    t.harness.Step();  // the key arrives; the wheel moves 10/s x 0.05 s
    EXPECT_NEAR(t.driver->Horizontal(), 0.5f, 1e-4f);
    t.harness.Step();
    EXPECT_FLOAT_EQ(t.driver->Horizontal(), 1.0f);
    t.Press("<Keyboard>/d", 0);
    t.Press("<Keyboard>/a");
    t.harness.Step(2);
    EXPECT_NEAR(t.driver->Horizontal(), 0.0f, 1e-4f) << "full right to full left takes 0.2 s";
    Engine::Time::SetTimeScale(0);
    t.harness.Step(5);
    EXPECT_NEAR(t.driver->Horizontal(), 0.0f, 1e-4f);
    Engine::Time::SetTimeScale(1);
    t.harness.Step(2);
    EXPECT_FLOAT_EQ(t.driver->Horizontal(), -1.0f);
}

TEST(TestTrackDriving, SteeringStaysWithinFullLockWhateverTheStickOrContentSay) {
    PlayerOnTestTrack t;
    ASSERT_NE(t.driver, nullptr);
    t.harness.SetFrameDelta(0.05);
    t.Press("<Gamepad>/leftStick/x", 3);  // an out-of-range device value
    t.harness.Step(3);
    EXPECT_FLOAT_EQ(t.driver->TargetHorizontal(), 1.0f);
    EXPECT_FLOAT_EQ(t.driver->Horizontal(), 1.0f);
    t.Press("<Gamepad>/leftStick/x", 0);
    t.driver->HorizontalChangeSpeed = -10;  // a content slip: the wheel must not walk away
    t.harness.Step(5);
    EXPECT_FLOAT_EQ(t.driver->Horizontal(), 1.0f) << "a negative change speed holds the wheel";
}

// Forward speed (m/s) every half second of a launch from a standstill; `press` starts the throttle.
template <class Press>
std::vector<float> LaunchSpeeds(PlayerOnTestTrack& t, Press&& press, int samples) {
    t.Seconds(1);  // settle on the springs
    press();
    std::vector<float> speeds;
    for (int i = 0; i < samples; ++i) {
        t.Seconds(0.5);
        speeds.push_back(t.ForwardSpeed());
    }
    return speeds;
}

TEST(TestTrackDriving, HoldingGasPullsTheCarAwayLikeFullThrottle) {
    // The same car on a script at full throttle (one harness at a time): the key is the whole pedal.
    std::vector<float> reference;
    {
        PlayerOnTestTrack scripted;
        ASSERT_NE(scripted.car, nullptr);
        reference = LaunchSpeeds(scripted, [&] {
            std::string error;
            auto* driver = scripted.car->GetSceneObject()->AddComponent<Orvik::ScriptedDriver>();
            driver->SetScript(*Orvik::DriveScript::Parse(R"({"throttle": [[0, 1]]})", error));
            scripted.car->SetCarControl(driver);
        }, 4);
    }
    PlayerOnTestTrack t;
    ASSERT_NE(t.car, nullptr);
    const float z0 = t.car->GetTransform()->Position().z;
    const std::vector<float> speeds = LaunchSpeeds(t, [] { PlayerOnTestTrack::Press("<Keyboard>/w"); }, 4);
    for (size_t i = 1; i < speeds.size(); ++i) EXPECT_GT(speeds[i], speeds[i - 1] + 0.5f) << "after " << (i + 1) * 0.5 << " s";
    EXPECT_GT(t.car->GetTransform()->Position().z, z0 + 3.0f);

    // The launch is grip-bound: first gear could give a = torque x ratios / radius / mass, the
    // driven front tyres only their peak friction on about half the weight, which traction control
    // keeps well inside.
    const Content::VehicleDescription& d = *Content::FindVehicleDescription("hatch");
    const float torqueLimit = d.engine.MaxMotorTorque * d.gearbox.GearsRatio[0] * d.gearbox.MainRatio / d.front.radius / d.mass;  // m/s²
    const float gripLimit = 0.5f * d.forwardFriction.extremumValue * 9.81f;  // m/s²
    const float estimate = std::min(torqueLimit, gripLimit) * 2.0f;           // m/s after 2 s
    ::testing::Test::RecordProperty("gas_2s_mps", std::to_string(speeds.back()) + " (estimate " + std::to_string(estimate) + ")");
    EXPECT_GT(speeds.back(), 0.5f * estimate);
    EXPECT_LT(speeds.back(), estimate);
    EXPECT_NEAR(speeds.back(), reference.back(), 0.03f * reference.back());

    t.Press("<Keyboard>/w", 0);
    EXPECT_EQ(t.driver->Acceleration(), 1.0f) << "the release arrives with the next input update";
    t.harness.Step();
    EXPECT_EQ(t.driver->Acceleration(), 0.0f);
    const float released = t.ForwardSpeed();
    t.Seconds(1);
    EXPECT_LT(t.ForwardSpeed(), released) << "no throttle once the key is up";
}

TEST(TestTrackDriving, SteeringKeysTurnTheCarTheirWay) {
    for (const char* key : {"<Keyboard>/a", "<Keyboard>/d"}) {
        PlayerOnTestTrack t;
        ASSERT_NE(t.car, nullptr);
        t.Press("<Keyboard>/w");
        t.Seconds(2);
        t.Press(key);
        t.Seconds(1.5);
        const Engine::Vector3 nose = t.car->GetTransform()->Forward();
        const float side = std::string(key) == "<Keyboard>/d" ? 1.0f : -1.0f;  // +X is to the right of +Z
        EXPECT_GT(nose.x * side, 0.2f) << key << ": nose " << nose.x << "," << nose.z;
        EXPECT_GT(t.car->GetTransform()->Position().x * side, 0.5f) << key;
    }
}

// Driven by hand down the booster's lane: the strip and the pickup reach the player's car through
// the track's trigger points and the event hub.
TEST(TestTrackDriving, TheBoosterStripAndTheNitroPickupReachThePlayersCar) {
    using T = Content::TestTrack;
    PlayerOnTestTrack t;
    ASSERT_NE(t.car, nullptr);
    HubTesting::HubRecorder hub;
    t.car->GetTransform()->SetPosition({T::BoosterX, t.car->GetTransform()->Position().y, T::BoosterZ0 - 40});
    const float tank = t.car->BoostAmount;
    t.Press("<Keyboard>/w");
    bool boostedInside = false;
    for (int i = 0; i < 60 * 30 && t.car->GetTransform()->Position().z < T::PickupZ + 5; ++i) {
        t.harness.Step();
        const float z = t.car->GetTransform()->Position().z;
        if (z > T::BoosterZ0 + 2 && z < T::BoosterZ1 - 2) boostedInside = boostedInside || (t.driver->BoosterArea() && t.car->InBoosterArea);
    }
    EXPECT_TRUE(boostedInside);
    EXPECT_FALSE(t.driver->BoosterArea()) << "out of the strip";
    EXPECT_EQ(hub.Raises(), (std::vector<std::string>{"BoosterArea(true)", "BoosterArea(false)", "NitroItemCollected(2)"}));
    EXPECT_FLOAT_EQ(t.car->BoostAmount, tank + T::PickupSeconds);
}

}  // namespace

}  // namespace PlayerDrive
