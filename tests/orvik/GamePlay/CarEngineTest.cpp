/*
 * Checks the engine side of CarController on a test bench: starting and stopping, damage, the rev
 * limiter, nitro, turbo, torque cuts and the free-roam engine. The tests set the pedals, wheel
 * speeds, wheel slip and car speed by hand and then step the bench, so expected values can be
 * worked out from the inputs. Pedals keep their value until changed. Settings read at creation go
 * in through the configuring callback given to Bench, while results are read from the car's fields
 * or recorded through its events.
 */
#include <gtest/gtest.h>

#include <vector>

#include <cmath>

#include "engine/Core/Random.h"
#include "engine/Testing/LogCapture.h"
#include "engine/Storage/Resources.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/ScriptableObjects/ActiveRaceHolderSO.h"
#include "korvanta/ScriptableObjects/RaceSO.h"
#include "orvik/GamePlay/Damage/DamageableObject.h"
#include "tests/Support/CarBench.h"

namespace CarBenchTest {

namespace {

// Keeps the notices in the order they arrive, so a test can check their sequence as well as their
// number.
struct HubRecorder {
    std::vector<bool> nitro;
    void OnNitroUsing(bool isUsing) { nitro.push_back(isUsing); }
};

}  // namespace

TEST(CarEngine, StartsAboveHalfThrottleOverItsStartTimeAndAStopCancelsAStartUnderWay) {
    Bench b({.engineOn = false});
    std::vector<float> starts;
    b.car->OnStartEngineAction.Add([&](float seconds) { starts.push_back(seconds); });

    b.pedals->acceleration = 0.5f;
    b.Steps(5);
    EXPECT_TRUE(starts.empty()) << "half throttle does not start the engine";

    b.pedals->acceleration = 0.51f;
    b.harness.Step(3);
    // The throttle was held over three frames, yet one start is announced, with its duration of
    // 0.5 s.
    ASSERT_EQ(starts, std::vector<float>{0.5f});
    EXPECT_FALSE(b.car->EngineIsOn);
    b.car->StopEngine();  // while the start is under way
    // The pedal has to be released as well, or the car would begin a new start at once.
    b.pedals->acceleration = 0;
    b.harness.StepSeconds(1.0);
    EXPECT_FALSE(b.car->EngineIsOn) << "a stopped start must not switch the engine on later";
    EXPECT_EQ(b.car->EngineRPM, 0);

    b.pedals->acceleration = 1;
    // 0.3 s of the 0.5 s start: the engine speed is still on its way to idle. The next 0.3 s
    // passes the end.
    b.harness.StepSeconds(0.3);
    EXPECT_FALSE(b.car->EngineIsOn);
    EXPECT_GT(b.car->EngineRPM, 0) << "the engine speed ramps up during the start";
    EXPECT_LT(b.car->EngineRPM, b.car->MinRPM());
    b.harness.StepSeconds(0.3);
    EXPECT_TRUE(b.car->EngineIsOn);
    EXPECT_EQ(starts.size(), 2u);
}

TEST(CarEngine, AStartCutShortByDeactivatingTheCarBeginsAgainOnceItIsBack) {
    struct Case {
        const char* what;
        bool wholeObject;  // else only the car component is switched off
        size_t starts;     // start-ups begun by the end
    };
    for (const Case& c : {Case{"object deactivated", true, 2}, Case{"component disabled", false, 1}}) {
        Bench b({.engineOn = false});
        std::vector<float> starts;
        b.car->OnStartEngineAction.Add([&](float seconds) { starts.push_back(seconds); });
        b.pedals->acceleration = 1;
        b.harness.StepSeconds(0.2);
        ASSERT_EQ(starts.size(), 1u) << c.what;
        if (c.wholeObject) {
            // Off and on again without a step between, 0.2 s into a start that takes 0.5 s.
            b.root->SetActive(false);
            b.root->SetActive(true);
        } else {
            b.car->SetEnabled(false);
            b.car->SetEnabled(true);
        }
        b.harness.StepSeconds(1.0);
        // Deactivation stops the start routine, so a new start must begin; a merely disabled
        // component keeps its routine, which finishes the start it began.
        EXPECT_TRUE(b.car->EngineIsOn) << c.what;
        EXPECT_EQ(starts.size(), c.starts) << c.what;
    }
}

TEST(CarEngine, AWornEngineScalesTheThrottleAndADeadOneNeverStarts) {
    Bench b({.engineOn = false});
    auto* part = Engine::SceneObject::Create("Engine", b.root->GetTransform())->AddComponent<Orvik::DamageableObject>();
    b.car->EngineDamageableObject = part;
    part->SetDamage(40);
    EXPECT_FLOAT_EQ(b.car->EngineHealth(), 0.6f);
    // Switched on directly, which skips the start-up and tests the throttle scaling alone: full
    // pedal times a health of 0.6.
    b.car->EngineIsOn = true;
    b.pedals->acceleration = 1;
    b.Steps();
    EXPECT_FLOAT_EQ(b.car->CurrentAcceleration, 0.6f);

    b.car->StopEngine();
    part->SetDamage(1000);
    b.harness.StepSeconds(3.0);  // several tries, each failing
    EXPECT_FALSE(b.car->EngineIsOn);
}

TEST(CarEngine, RevLimiterPullsBackWithinItsHoldTimeAndBackfiresOneTimeInFive) {
    Bench b({.automatic = false});
    b.car->SetCurrentGear(1);
    b.pedals->acceleration = 1;
    int backfires = 0, cutOffs = 0;
    b.car->BackFireAction.Add([&] { ++backfires; });
    // About 583 rpm at the wheels times the overall first gear ratio of 12 is 7000 rpm. That is
    // above the 6800 cut-off, so the engine runs into the limiter again and again.
    b.AllWheels(7000.0f / 12.0f);  // the wheels ask for 7000 rpm in first gear
    Engine::Random::InitState(7);
    for (int i = 0; i < 5000; ++i) {
        const bool before = b.car->InCutOff;
        b.Steps();
        // Counts the step on which the cut-off begins, so one cut-off is not counted on each step
        // it lasts.
        if (!before && b.car->InCutOff) {
            ++cutOffs;
            EXPECT_GE(b.car->EngineRPM, 6800.0f * 0.9f);
            // Held for 0.1 s: 5 steps pulling towards 6400, then set to it.
            b.Steps(5);
            EXPECT_TRUE(b.car->InCutOff);
            EXPECT_LT(b.car->EngineRPM, 6800.0f);
            b.Steps();
            EXPECT_FALSE(b.car->InCutOff);
            if (cutOffs == 1) {
                EXPECT_GT(b.car->EngineRPM, 6400.0f) << "rises again once released";
            }
        }
    }
    // The share of backfires means little on a small sample: at 300 cut-offs its standard
    // deviation is about 0.023 against the allowed 0.04.
    ASSERT_GT(cutOffs, 300);
    EXPECT_NEAR(static_cast<float>(backfires) / static_cast<float>(cutOffs), 0.2f, 0.04f);
}

TEST(CarEngine, NitroBurnsTheWholeTankOnOnePressAndPickupsAddAtMostOneTank) {
    Bench b({}, [](Orvik::CarController& c) { c.Engine.EnableBoost = true; });
    HubRecorder hub;
    Korvanta::EventManager::OnNitroUsing.Add({&hub, &HubRecorder::OnNitroUsing});
    b.pedals->acceleration = 1;
    EXPECT_EQ(b.car->BoostAmount, 2.0f);

    b.pedals->boost = true;
    b.Steps();
    b.pedals->boost = false;  // a tap
    EXPECT_TRUE(b.car->InBoost);
    b.Seconds(1.0f);
    EXPECT_TRUE(b.car->InBoost) << "releasing the button does not stop a started burn";
    // One step for the tap and 1 s after it make 1.02 s, burnt at one unit per second from a tank
    // of 2.
    EXPECT_NEAR(b.car->BoostAmount, 2.0f - 1.02f, 1e-3f);
    b.Seconds(1.2f);
    EXPECT_FALSE(b.car->InBoost);
    EXPECT_EQ(b.car->NitroState, Orvik::NitroState::Unusable);
    EXPECT_EQ(hub.nitro, (std::vector<bool>{true, false}));

    b.pedals->boost = true;  // empty tank: nothing happens, nothing is raised
    b.Steps(5);
    EXPECT_EQ(hub.nitro.size(), 2u);
    b.pedals->boost = false;

    // The amount is capped at one tank: 99 adds 2 to the empty tank, and later 2 more, while a
    // negative amount changes nothing.
    Korvanta::EventManager::NitroItemCollected(99);
    EXPECT_FLOAT_EQ(b.car->BoostAmount, 2.0f);
    b.car->SetEnabled(false);  // a pickup must still be heard after the car is switched off and on
    b.car->SetEnabled(true);
    Korvanta::EventManager::NitroItemCollected(99);
    EXPECT_FLOAT_EQ(b.car->BoostAmount, 4.0f) << "each pickup adds one tank; the tank has no upper bound";
    Korvanta::EventManager::NitroItemCollected(-5);
    EXPECT_FLOAT_EQ(b.car->BoostAmount, 4.0f);

    b.pedals->boost = true;  // a refilled tank burns again from empty
    b.Steps();
    EXPECT_TRUE(b.car->InBoost);
    EXPECT_EQ(hub.nitro, (std::vector<bool>{true, false, true}));
    // The hub is a local object and the event holds a pointer to it, so it must be removed with
    // the same pair before the test returns.
    Korvanta::EventManager::OnNitroUsing.Remove({&hub, &HubRecorder::OnNitroUsing});
}

TEST(CarEngine, TorqueShareFollowsBoostsTractionControlAndSpeedLimit) {
    Bench b({.automatic = false}, [](Orvik::CarController& c) {
        c.Engine.BoosterAreaAmount = 2;
        c.Engine.SpeedLimit = 40;
    });
    b.car->SetCurrentGear(1);
    b.pedals->acceleration = 1;
    b.Steps();
    // Full torque up to half the limit, falling linearly to none at the limit.
    for (auto [speed, share] : std::vector<std::pair<float, float>>{{0, 1}, {20, 1}, {30, 0.5f}, {40, 0}, {50, 0}}) {
        // At 30 m/s the share is (40 - 30) / (40 - 20) = 0.5. At 50 it stays at 0 and does not
        // turn negative.
        b.SetSpeed(speed);
        b.Steps();
        EXPECT_NEAR(b.car->CurrentMotorTorque(), share, 1e-3f) << "at " << speed << " m/s";
    }
    b.SetSpeed(0);

    b.pedals->boosterArea = true;
    b.Steps();
    EXPECT_TRUE(b.car->InBoosterArea);
    EXPECT_NEAR(b.car->CurrentMotorTorque(), 2.0f, 1e-3f);
    b.pedals->boosterArea = false;
    b.Seconds(1.9f);
    EXPECT_TRUE(b.car->InBoosterArea) << "the boost lasts its duration after leaving the area";
    // 2.1 s after leaving, the boost is over. It has to be, because it would double the torque in
    // the traction cases below.
    b.Seconds(0.2f);
    EXPECT_FALSE(b.car->InBoosterArea);

    // Traction control (strength 1) cuts torque as the mean drive-wheel slip passes 1.0 .. 1.5;
    // with strength 0 it never acts.
    for (auto [tcs, slip, factor] : std::vector<std::tuple<float, float, float>>{
             {1, 0.5f, 1}, {1, 1.0f, 1}, {1, 1.25f, 0.5f}, {1, 1.5f, 0}, {1, 3, 0}, {0, 3, 1}}) {
        // A slip of 1.25 lies half way through the 1.0 to 1.5 band and leaves 0.5 of the torque; a
        // slip of 3 leaves none.
        b.car->Steer.TCS = tcs;
        b.AllWheels(100, slip);
        b.Steps(20);  // the wheels' slip average settles
        EXPECT_NEAR(b.car->TCSMultiplayer, factor, 0.01f) << "TCS " << tcs << " slip " << slip;
        EXPECT_NEAR(b.car->CurrentMotorTorque(), factor, 0.01f);
    }
}

TEST(CarEngine, TurboBuildsWithEngineSpeedAndFallsOffTheThrottle) {
    Bench b({.automatic = false}, [](Orvik::CarController& c) { c.Engine.EnableTurbo = true; });
    b.car->SetCurrentGear(1);
    b.pedals->acceleration = 1;
    // About 283 wheel rpm times 12 is 3400 rpm, half of 6800, so the turbo settles at 0.5. Its
    // bonus is then 0.5 * 0.2, a torque share of 1.1.
    b.AllWheels(6800.0f / 2 / 12.0f);  // half of the cut-off speed
    b.Seconds(4);
    EXPECT_NEAR(b.car->CurrentTurbo, 0.5f, 0.02f) << "builds towards engine speed / cut-off speed";
    EXPECT_NEAR(b.car->CurrentMotorTorque(), 1 + 0.5f * 0.2f, 0.01f);
    b.pedals->acceleration = 0.1f;
    b.Seconds(0.5f);
    EXPECT_LT(b.car->CurrentTurbo, 0.01f) << "falls at 10/s below 0.2 throttle";
}

TEST(CarEngine, ContentThatWouldDivideByZeroIsWarnedOnceAtCreationAndDrivesNothing) {
    // Capturing starts before the bench exists, since the warnings come while the car is created.
    Engine::Testing::LogCapture log;
    Bench b({.driveWheels = 0}, [](Orvik::CarController& c) {
        c.Steer.MaxSteerAngle = 0;
        c.Gearbox.GearsRatio = {3, 0, 1};
    });
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "without drive wheels"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "maximum steer angle of 0"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "gear ratio of 0"), 1);
    EXPECT_EQ(b.car->MaxMotorTorque, 0.0f);
    b.pedals->acceleration = 1;
    b.pedals->horizontal = 1;
    b.AllWheels(300);
    b.Seconds(2);
    EXPECT_EQ(b.MotorTorque(2), 0.0f);
    EXPECT_EQ(b.car->CurrentSteerAngle, 0.0f);
    EXPECT_TRUE(std::isfinite(b.car->EngineRPM));
    // Counts warnings of any text, so two seconds of full throttle and steering must not have
    // added one to the three above.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 3) << "warned at creation only";
}

TEST(CarEngine, InFreeRoamEveryEngineValueComesFromTheFreeRoamEngine) {
    // The active race is a free-roam race (the bench's engine reset comes first, so it is set up
    // while the car is configured).
    auto inFreeRoam = [](Orvik::CarController& c, bool override) {
        auto* references = Engine::SceneObject::Create("References")->AddComponent<Korvanta::ReferenceManager>();
        Korvanta::ReferenceManager::SetInstance(references);
        auto* active = Engine::Resources::Load<Korvanta::ActiveRaceHolderSO>("ActiveRaceHolderSO");
        references->SetActiveRaceHolder(active);
        active->SetRace(Engine::Resources::Load<Korvanta::RaceSO>("Races/FreeRoam_1"));
        c.freeRoamOverride = override;
        c.FreeRoamEngine.BoostAmount = 5;
        c.FreeRoamEngine.MaxMotorTorque = 400;
        c.FreeRoamEngine.BoosterAreaAmount = 7;
    };
    {
        Bench b({}, [&](Orvik::CarController& c) { inFreeRoam(c, true); });
        EXPECT_EQ(b.car->BoostAmount, 5.0f);
        // The 400 of the free-roam engine arrives halved, while the two boost amounts arrive
        // unchanged.
        EXPECT_EQ(b.car->MaxMotorTorque, 200.0f);
        EXPECT_EQ(b.car->Engine.BoosterAreaAmount, 7.0f);
    }
    {
        Bench b({}, [&](Orvik::CarController& c) { inFreeRoam(c, false); });
        EXPECT_EQ(b.car->BoostAmount, 2.0f) << "without the override the normal engine stays";
        // The race was set on the object that Load returns, so it is cleared through the same call
        // to keep free roam from reaching later tests.
        Engine::Resources::Load<Korvanta::ActiveRaceHolderSO>("ActiveRaceHolderSO")->SetRace(nullptr);
    }
}

TEST(CarEngine, AResetLeavesTheEngineIdlingInNeutralAndTheNitroTankAsItWas) {
    Bench b({}, [](Orvik::CarController& c) { c.Engine.EnableBoost = true; });
    b.pedals->acceleration = 1;
    b.pedals->boost = true;
    b.AllWheels(300);
    b.Seconds(0.5f);
    ASSERT_EQ(b.car->CurrentGear(), 1);
    // Half a second of burning has left about 1.5 of the 2 units, so a reset that refilled or
    // emptied the tank would show.
    const float tank = b.car->BoostAmount;
    b.pedals->acceleration = 0;
    b.pedals->boost = false;
    // No step follows the reset, so the checks see what the reset itself left behind.
    b.car->ResetVehicle();
    EXPECT_EQ(b.car->CurrentGear(), 0);
    EXPECT_EQ(b.car->EngineRPM, b.car->MinRPM());
    EXPECT_EQ(b.car->BoostAmount, tank);
}

}  // namespace CarBenchTest
