// The hatch of the content on the test track, on the real physics: what a driver would notice.

#include <cmath>
#include <deque>
#include <vector>

#include "engine/Physics/Collision.h"
#include "engine/Physics/WheelCollider.h"
#include "tests/content/Vehicles/DriveFixture.h"

namespace DriveTest {

namespace {

const Content::VehicleDescription& Hatch() { return *Content::FindVehicleDescription("hatch"); }

float HorizontalDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

TEST(CarScenario, EveryCarRestsOnFlatGroundWithoutDrifting) {
    for (const auto& d : Content::VehicleCatalog()) {
        Track t;
        auto* car = t.Spawn(d.id);
        t.Drive(car, "{}");
        t.Seconds(2);  // settle on the springs
        const Vector3 settled = car->GetTransform()->Position();
        t.Seconds(10);
        EXPECT_LT(HorizontalDistance(car->GetTransform()->Position(), settled), 0.02f) << d.id;
        EXPECT_NEAR(car->GetTransform()->Position().y, settled.y, 0.005f) << d.id;
        EXPECT_LT(car->CurrentSpeed(), 0.01f) << d.id;
        EXPECT_EQ(car->CurrentGear(), 0) << d.id;
    }
}

TEST(CarScenario, PartThrottleInFirstGearPullsAsTheEngineTorqueAndGearingGive) {
    const auto& d = Hatch();
    Track t;
    auto* car = t.Spawn("hatch");
    t.Drive(car, R"({"throttle": [[0, 0.3]]})");
    t.Until([&] { return car->CurrentSpeed() > 4; }, 10);
    const float v0 = car->CurrentSpeed(), rpm0 = car->EngineRPM;
    t.Seconds(1);
    ASSERT_EQ(car->CurrentGear(), 1);
    const float measured = car->CurrentSpeed() - v0;  // m/s gained in 1 s
    // Wheel force = throttle x curve(rpm) x engine torque x first-gear ratio / radius, less the
    // body's linear drag; the rotating wheels add 4 x I / r² of mass.
    const float ratio = d.gearbox.GearsRatio[0] * d.gearbox.MainRatio;
    const float radius = d.front.radius;
    const float curve = d.engine.MotorTorqueFromRpmCurve.Evaluate((rpm0 + car->EngineRPM) * 0.5f * 0.001f);
    const float force = 0.3f * curve * d.engine.MaxMotorTorque * ratio / radius;
    const float wheelInertia = 4 * 0.5f * d.front.wheelMass * radius * radius;
    const float mass = d.mass + wheelInertia / (radius * radius);
    const float expected = force / mass - d.drag * (v0 + measured * 0.5f);
    Figure("first_gear_30pc_mps2", measured, expected);
    EXPECT_NEAR(measured, expected, expected * 0.15f);
}

TEST(CarScenario, UpShiftsHappenAtTheSpeedsTheGearRatiosGive) {
    const auto& d = Hatch();
    Track t;
    auto* car = t.Launch("hatch").car;
    const float r = d.front.radius;
    // The engine speed follows the driven wheels with a lag of about 1 / RPMEngineToRPMWheelsSlow,
    // so the slip that sets it at a shift is the wheels' mean over that time, not one step's.
    const size_t window = static_cast<size_t>(1.0f / d.engine.RPMEngineToRPMWheelsSlow / kDt + 0.5f);
    std::deque<float> recentSlips;
    std::vector<float> shiftSpeeds, shiftSlips;
    int gear = 0;
    car->OnChangeGearAction.Add([&](int g) {
        if (g > gear && g >= 2) {
            float sum = 0;
            for (float s : recentSlips) sum += s;
            shiftSpeeds.push_back(Track::ForwardSpeed(car));
            shiftSlips.push_back(recentSlips.empty() ? 0.0f : sum / static_cast<float>(recentSlips.size()));
        }
        gear = g;
    });
    t.Until([&] {
        // Slip ratio of the driven tyres, (surface - road) / road, from their spin and the road speed.
        const float road = Track::ForwardSpeed(car);
        float surface = 0;
        for (const auto& w : car->DriveWheels) surface += w->RPM() / 60 * 2 * 3.14159265f * r;
        surface /= static_cast<float>(car->DriveWheels.size());
        recentSlips.push_back(road > 1 ? (surface - road) / road : 0.0f);
        if (recentSlips.size() > window) recentSlips.pop_front();
        return gear >= 4;
    }, 60);
    ASSERT_EQ(shiftSpeeds.size(), 3u);
    for (size_t i = 0; i < shiftSpeeds.size(); ++i) {
        // Up at RPMToNextGear: engine speed = wheel rpm x ratio; the driven tyres turn faster than
        // the road by their slip ratio.
        const float ratio = d.gearbox.GearsRatio[i] * d.gearbox.MainRatio;
        const float wheelSurface = d.engine.RPMToNextGear / ratio / 60 * 2 * 3.14159265f * r;
        const float expected = wheelSurface / (1 + shiftSlips[i]);
        Figure("upshift_" + std::to_string(i + 1) + "_mps", shiftSpeeds[i], expected);
        // First gear launches at the grip limit: the tyres spin and grip in turn, and the engine's
        // faster rise than fall reads the spinning steps more than the mean.
        const float tolerance = i == 0 ? 0.05f : 0.03f;
        EXPECT_NEAR(shiftSpeeds[i], expected, expected * tolerance) << "shift out of gear " << i + 1;
    }
}

TEST(CarScenario, TopSpeedIsWhereTheTopGearsDriveMeetsTheDrag) {
    const auto& d = Hatch();
    Track t;
    auto* car = t.Launch("hatch").car;
    t.UntilTopSpeed(car);
    const float measured = car->CurrentSpeed();
    // Balance in each gear below the rev limiter: drive force at the engine speed of that road speed
    // against the body's linear drag m x drag x v and the four wheels' spin damping c x v / r² each;
    // the fastest balance of all gears is the top speed.
    const float damping = car->DriveWheels[0]->WheelCollider->WheelDampingRate();
    const float r = d.front.radius;
    float expected = 0;
    for (float gearRatio : d.gearbox.GearsRatio) {
        const float ratio = gearRatio * d.gearbox.MainRatio;
        for (float v = 80; v > 5; v -= 0.05f) {
            const float rpm = RollingRpm(v, r) * ratio;
            if (rpm > d.engine.CutOffRPM) continue;
            const float force = d.engine.MotorTorqueFromRpmCurve.Evaluate(rpm * 0.001f) * d.engine.MaxMotorTorque * ratio / r;
            if (force >= d.mass * d.drag * v + 4 * damping * v / (r * r)) {
                expected = std::max(expected, v);
                break;
            }
        }
    }
    Figure("top_speed_mps", measured, expected);
    EXPECT_NEAR(measured, expected, expected * 0.03f);
}

TEST(CarScenario, AntiLockKeepsTheWheelsTurningUnderFullBraking) {
    const auto& d = Hatch();
    Track t;
    auto [car, driver] = t.Launch("hatch");
    t.Until([&] { return Track::ForwardSpeed(car) >= 100 / 3.6f; }, 30);
    Track::Replace(driver, R"({"brake": [[0, 1]]})");
    const Vector3 start = car->GetTransform()->Position();
    int stepsLocked = 0, stepsReleased = 0;
    const float stopTime = t.Until([&] {
        if (car->CurrentSpeed() > 3)
            for (const auto& w : car->Wheels)
                if (std::fabs(w->RPM()) < 1) ++stepsLocked;
        stepsReleased += car->ABSIsActive;
        return car->CurrentSpeed() < 0.3f;
    }, 20);
    ASSERT_GT(stopTime, 0);
    const float distance = HorizontalDistance(car->GetTransform()->Position(), start);
    EXPECT_EQ(stepsLocked, 0) << "no wheel stops turning while the car still moves";
    EXPECT_GT(stepsReleased, 0) << "anti-lock has worked";
    // No tyre can stop the car in less than v² / (2 g) at a friction peak of 1; the brakes ease in
    // over about 0.6 s, and the tyres hold at least 0.7 of their peak while sliding a little.
    const float v = 100 / 3.6f;
    const float best = v * v / (2 * kG * d.forwardFriction.extremumValue);
    Figure("braking_100_m", distance, best);
    EXPECT_GT(distance, best);
    EXPECT_LT(distance, v * 0.6f + v * v / (2 * kG * 0.7f));
}

TEST(CarScenario, HandBrakeHoldsTheCarOnTheTenDegreeSlope) {
    Track t;
    const float z = 40;
    auto* car = t.Spawn("hatch", Content::TestTrack::SlopeX, z, 0, Content::TestTrack::SlopeHeight(z) + 0.2f);
    car->GetTransform()->SetRotation(Engine::Quaternion::Euler(-Content::TestTrack::SlopeDegrees, 0, 0));
    t.Drive(car, R"({"handBrake": [[0, true]]})");
    t.Seconds(3);
    const Vector3 parked = car->GetTransform()->Position();
    t.Seconds(10);
    // The rear brakes hold m g sin 10° x r = 494 N·m against 2 x 650 N·m.
    EXPECT_LT((car->GetTransform()->Position() - parked).Magnitude(), 0.05f);
    EXPECT_GT(parked.y, Content::TestTrack::SlopeHeight(z) - 0.5f) << "still on the slope";

    t.Drive(car, "{}");  // off the hand brake it rolls back down
    t.Seconds(3);
    EXPECT_LT(car->GetTransform()->Position().z, parked.z - 2);
}

TEST(CarScenario, NitroCoversTheSameDistanceMeasurablyFaster) {
    struct Run {
        float speedAtPress = 0;    // m/s at 9 s
        float speedAfterBurn = 0;  // m/s when the tank is empty
        float seconds = 0;         // to 540 m
    };
    const auto& d = Hatch();
    auto drive = [&d](bool nitro) {
        Track t;
        auto* car = t.Spawn("hatch", 0, -140);
        Track::Drive(car, nitro ? R"({"throttle": [[0, 1]], "nitro": [[9, true], [9.1, false]]})" : R"({"throttle": [[0, 1]]})");
        Run run;
        t.Seconds(9);
        run.speedAtPress = car->CurrentSpeed();
        t.Seconds(d.engine.BoostAmount);
        run.speedAfterBurn = car->CurrentSpeed();
        run.seconds = 9 + d.engine.BoostAmount + t.Until([&] { return car->GetTransform()->Position().z > 400; }, 60);
        return run;
    };
    const Run plain = drive(false), boosted = drive(true);
    // Above wheel-spin speed, nitro adds BoostAdditionalPower times the engine's own drive, so over
    // the burn it adds about that share of what the engine alone gained then (less a little more
    // drag at the higher speed).
    const float expectedGain = (plain.speedAfterBurn - plain.speedAtPress) * d.engine.BoostAdditionalPower;
    const float gain = boosted.speedAfterBurn - plain.speedAfterBurn;
    Figure("nitro_speed_gain_mps", gain, expectedGain);
    EXPECT_NEAR(gain, expectedGain, expectedGain * 0.3f);
    Figure("nitro_time_saved_s", plain.seconds - boosted.seconds, 0.5f);
    EXPECT_LT(boosted.seconds, plain.seconds - 0.3f);
}

TEST(CarScenario, BrakePedalFromStandstillDrivesBackwards) {
    const auto& d = Hatch();
    Track t;
    auto* car = t.Spawn("hatch");
    t.Drive(car, R"({"brake": [[0, 1]]})");
    t.Seconds(4);
    EXPECT_EQ(car->CurrentGear(), -1);
    const float v = Track::ForwardSpeed(car);
    EXPECT_LT(v, -5);
    // Reverse never shifts: the engine's top speed in the reverse ratio, with the gearbox's 400 rpm
    // of over-speed margin, bounds it.
    const float limit = (d.engine.MaxRPM + 400) / (d.gearbox.ReversGearRatio * d.gearbox.MainRatio) / 60 * 2 * 3.14159265f * d.front.radius;
    EXPECT_GT(v, -limit);
    EXPECT_LT(std::fabs(car->GetTransform()->Position().x), 0.5f) << "straight back";
}

TEST(CarScenario, SandIsSlowerThanAsphalt) {
    auto timeTo60 = [](float x) {
        Track t;
        auto* car = t.Spawn("hatch", x, 10);
        t.Drive(car, R"({"throttle": [[0, 1]]})");
        return t.Until([&] { return car->CurrentSpeed() * 3.6f >= 60; }, 30);
    };
    const float asphalt = timeTo60(0), sand = timeTo60(Content::TestTrack::SandX);
    Figure("zero_to_60_asphalt_s", asphalt, asphalt);
    Figure("zero_to_60_sand_s", sand, asphalt / 0.6f);
    // The launch is grip-bound; sand gives 0.6 of the asphalt's stiffness.
    EXPECT_GT(sand, asphalt * 1.15f);
}

TEST(CarScenario, TheJumpLandsOnTheWheelsWithoutTheBodyTouchingTheGround) {
    Track t;
    auto* car = t.Spawn("hatch", Content::TestTrack::JumpX, Content::TestTrack::JumpZ - 60);
    t.Drive(car, R"({"throttle": [[0, 0.8]]})");
    int bodyHits = 0;
    car->CollisionAction.Add([&](Orvik::VehicleController*, const Engine::Collision&) { ++bodyHits; });
    int airborne = 0;
    float maxTilt = 0;
    t.Until([&] {
        if (!car->VehicleIsGrounded()) ++airborne;
        maxTilt = std::max(maxTilt, Vector3::Angle(car->GetTransform()->Up(), Vector3::up()));
        return car->GetTransform()->Position().z > Content::TestTrack::JumpZ + 60;
    }, 20);
    EXPECT_GT(airborne, 5) << "it flew";
    EXPECT_EQ(bodyHits, 0);
    EXPECT_LT(maxTilt, 25);
    EXPECT_GT(car->CurrentSpeed(), 10);
}

}  // namespace DriveTest

namespace DriveTest {

TEST(CarScenario, TheBoosterStripPushesAndTheNitroPickupFillsTheTank) {
    using T = Content::TestTrack;
    struct Run {
        float atEntry = 0;    // m/s entering the strip
        float afterBoost = 0; // m/s when the boost ends, BoosterAreaAmount after the strip
        bool boostedInside = false;
        float tankAfterPickup = 0;  // s of nitro
    };
    // The same launch beside the strip and through it.
    auto drive = [](float x) {
        Track t;
        auto* car = t.Spawn("hatch", x, T::BoosterZ0 - 50);
        Track::Drive(car, R"({"throttle": [[0, 1]]})");
        Run run;
        auto z = [&] { return car->GetTransform()->Position().z; };
        t.Until([&] { return z() >= T::BoosterZ0; }, 20);
        run.atEntry = car->CurrentSpeed();
        t.Until([&] { return z() >= (T::BoosterZ0 + T::BoosterZ1) / 2; }, 20);
        run.boostedInside = car->InBoosterArea;
        t.Until([&] { return z() >= T::BoosterZ1; }, 20);
        t.Seconds(car->Engine.BoosterAreaAmount);
        run.afterBoost = car->CurrentSpeed();
        t.Until([&] { return z() > T::PickupZ + 5; }, 20);
        run.tankAfterPickup = car->BoostAmount;
        return run;
    };
    const Run plain = drive(0), pushed = drive(T::BoosterX);
    EXPECT_FALSE(plain.boostedInside);
    EXPECT_TRUE(pushed.boostedInside);
    // The booster adds BoosterAreaAdditionalPower (1) times the engine's own drive, so over its
    // time it can add at most what the engine alone gained then. In second gear the front tyres
    // are near their grip, so a good part of the extra torque only spins them: the gain lies
    // between a clear push and that bound.
    const auto& d = Hatch();
    const float bound = (plain.afterBoost - plain.atEntry) * d.engine.BoosterAreaAdditionalPower;
    const float gain = pushed.afterBoost - plain.afterBoost;
    Figure("booster_speed_gain_mps", gain, bound);
    EXPECT_GT(gain, 1.0f);
    EXPECT_LT(gain, bound);
    EXPECT_FLOAT_EQ(pushed.tankAfterPickup, plain.tankAfterPickup + T::PickupSeconds) << "the pickup on the booster's lane";
}

}  // namespace DriveTest

namespace DriveTest {

// Two cars side by side, one on the strip's lane: only that one is pushed, and only while its
// boost lasts.
TEST(CarScenario, OnlyTheCarThatDrivesThroughTheBoosterStripIsBoosted) {
    using T = Content::TestTrack;
    Track t;
    auto* through = t.Spawn("hatch", T::BoosterX, T::BoosterZ0 - 50);
    auto* beside = t.Spawn("hatch", T::BoosterX - 8, T::BoosterZ0 - 50);
    Track::Drive(through, R"({"throttle": [[0, 1]]})");
    Track::Drive(beside, R"({"throttle": [[0, 1]]})");
    bool throughBoosted = false, besideBoosted = false;
    t.Until([&] {
        throughBoosted |= through->InBoosterArea;
        besideBoosted |= beside->InBoosterArea;
        return through->GetTransform()->Position().z > T::BoosterZ1 + 60;
    }, 20);
    EXPECT_TRUE(throughBoosted);
    EXPECT_FALSE(besideBoosted);
    EXPECT_FALSE(through->InBoosterArea) << "the boost ended after the strip";
}

}  // namespace DriveTest

namespace DriveTest {

// Full throttle while still rolling backwards: the car stops its roll in first gear and drives away.
TEST(CarScenario, FullThrottleWhileRollingBackDrivesAwayInFirstGear) {
    Track t;
    auto* car = t.Spawn("hatch");
    t.Seconds(0.5f);  // on the springs
    car->RB()->SetVelocity(car->GetTransform()->Forward() * -3.0f);
    t.Drive(car, R"({"throttle": [[0, 1]]})");
    int highestRollingBack = 0;
    t.Until([&] {
        if (Track::ForwardSpeed(car) < 0) highestRollingBack = std::max(highestRollingBack, car->CurrentGear());
        return false;
    }, 3);
    EXPECT_EQ(highestRollingBack, 1);
    EXPECT_GT(Track::ForwardSpeed(car), 3) << "driving forwards";
}

}  // namespace DriveTest
