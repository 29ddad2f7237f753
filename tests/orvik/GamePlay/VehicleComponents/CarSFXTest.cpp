/*
 * Tests the car's sound by setting engine, turbo, nitro and speed on the rig's hand-driven car and
 * reading volume, pitch and play state back from the audio sources. Sound is the functor that Rig
 * calls to add the components before the car wakes, and EngineCar bundles it with a rig for the
 * engine loop tests. Tests that need further sources or clips set them in their own fill function,
 * after Sound has run and before the root is activated. The last test uses a bare harness, since
 * it needs a vehicle that is not a HandCar.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Runtime/Time.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/Vehicle/VehicleSoundManager.h"
#include "orvik/GamePlay/VehicleComponents/CarSFX.h"
#include "tests/orvik/GamePlay/VehicleComponents/SensesRig.h"

namespace {

using Engine::AudioSource;
using Engine::SceneObject;
using Orvik::CarSFX;
using SensesTest::Loop;
using SensesTest::Rig;
using SensesTest::Tone;

// The car sound on the rig's car, with an engine model carrying the low loop (listed as dynamic)
// and the clips set by `clips`: a bit per loop, low 1, medium 2, high 4.
struct Sound {
    int clips = 7;
    CarSFX* sfx = nullptr;
    Korvanta::VehicleSoundManager* manager = nullptr;
    std::shared_ptr<Engine::AudioClip> low = Tone("low"), medium = Tone("medium"), high = Tone("high");

    void operator()(SceneObject& root) {
        manager = root.AddComponent<Korvanta::VehicleSoundManager>();
        auto* o = SceneObject::Create("SFX", root.GetTransform());
        sfx = o->AddComponent<CarSFX>();
        // One-shots are counted on this source, so its looping is turned off and it gets no clip
        // of its own.
        sfx->OtherEffectsSource = Loop(*o, "Effects");
        sfx->OtherEffectsSource->loop = false;
        if (clips & 1) sfx->LowEngineClip = low;
        if (clips & 2) sfx->MediumEngineClip = medium;
        if (clips & 4) sfx->HighEngineClip = high;
        // Without bit 1 the model has no clip at all, which is the case for the `clips` values 0
        // and 2 in the single-loop test.
        sfx->EngineSourceRef = Loop(*o, "Engine", clips & 1 ? low : nullptr);
        // Lists just the model. Loops that CarSFX creates later have to be entered by CarSFX
        // itself, which the cross-fade test checks index by index.
        manager->dynamicVolumeAudioSources = {sfx->EngineSourceRef};
    }
};

struct EngineCar {
    // The step runs after all members are built, so the components have started and EngineSources
    // is filled before a test reads it.
    explicit EngineCar(int clips = 7) : sound{clips} { rig.harness.Step(); }
    // Must stay above `rig`, whose constructor fills it, and `sfx` below, which copies the pointer
    // set there.
    Sound sound;
    Rig rig{[this](SceneObject& root) { sound(root); }};
    CarSFX* sfx = sound.sfx;

    // Engine speed at share r of the idle-to-highest range (1000..6000 rpm).
    void Share(float r) {
        rig.car->EngineIsOn = true;
        // For example, r = 0.45 gives 1000 + 2250 = 3250 rpm.
        rig.car->EngineRPM = 1000 + 5000 * r;
        rig.harness.Step();
    }
    std::vector<float> Volumes() const {
        std::vector<float> v;
        for (const auto& s : sfx->EngineSources) v.push_back(s->volume);
        return v;
    }
};

TEST(CarSound, ThreeEngineLoopsCrossFadeOverTheEngineSpeed) {
    EngineCar c;
    ASSERT_EQ(c.sfx->EngineSources.size(), 3u);
    EXPECT_EQ(c.sfx->EngineSourcesRanges, (std::vector<float>{0.3f, 0.6f, 1.0f}));
    for (size_t i = 0; i < 3; ++i) {
        AudioSource* s = c.sfx->EngineSources[i].Get();
        EXPECT_EQ(s->GetSceneObject()->GetName(), "Engine source (" + std::to_string(i) + ")");
        EXPECT_EQ(s->clip, (std::vector{c.sound.low, c.sound.medium, c.sound.high})[i]);
        EXPECT_EQ(c.sound.manager->dynamicVolumeAudioSources[i].Get(), s) << "every loop is switched like the model";
    }
    // The model plays the low clip already, so it serves as the first loop and two more are
    // created beside it.
    EXPECT_EQ(c.sfx->EngineSources[0].Get(), c.sfx->EngineSourceRef.Get()) << "the model plays its own clip";

    struct Case {
        float r;
        std::vector<float> volumes;
    };
    // The low loop fades out from 0.3 over the next 0.3: at 0.45 it is at 1 - 0.15 / 0.3 = 0.5, at
    // 0.55 at 1 - 0.25 / 0.3, about 0.17. The high loop's values, 0.25 at 0.45 and 0.75 at 0.55,
    // lie on (r - 0.4) / 0.2. The outer cases leave one loop at full volume.
    for (const Case& k : {Case{0.45f, {0.5f, 1, 0.25f}}, Case{0.1f, {1, 0, 0}}, Case{0.95f, {0, 0, 1}}, Case{0.55f, {1 - 0.25f / 0.3f, 1, 0.75f}}}) {
        SCOPED_TRACE(k.r);
        c.Share(k.r);
        const std::vector<float> v = c.Volumes();
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(v[i], k.volumes[i], 1e-4f) << i;
            AudioSource* s = c.sfx->EngineSources[i].Get();
            // A loop faded to zero is stopped, not left running silently.
            EXPECT_EQ(s->IsPlaying(), k.volumes[i] > 0) << i;
            // All loops share one pitch, including the silent ones: 0.5 at idle and 1.5 at the
            // highest speed, so 0.95 for r = 0.45.
            EXPECT_NEAR(s->pitch, 0.5f + 1.0f * k.r, 1e-4f);
        }
    }
}

TEST(CarSound, AStoppedEngineSinksTheFirstLoopTowardsItsIdlePitchAndSilencesTheOthers) {
    EngineCar c;
    c.Share(0.5f);  // pitch 1
    c.rig.car->EngineIsOn = false;
    // Below idle the pitch scales with the share of the idle speed: 500 / 1000 x the idle pitch
    // 0.5 = 0.25.
    c.rig.car->EngineRPM = 500;  // half the idle speed: target pitch 0.25
    c.rig.harness.Step();
    const float frame = Engine::Time::DeltaTime();
    EXPECT_NEAR(c.sfx->EngineSources[0]->pitch, 1 - frame, 1e-4f) << "by at most the frame time";
    for (size_t i : {1u, 2u}) {
        // These loops take the target pitch in a single frame, while the first one glides there.
        EXPECT_NEAR(c.sfx->EngineSources[i]->pitch, 0.25f, 1e-5f);
        EXPECT_FALSE(c.sfx->EngineSources[i]->IsPlaying());
    }
    // The first loop has 0.75 of pitch to lose at 1 per second, so one second is enough for it to
    // arrive.
    c.rig.harness.StepSeconds(1);
    EXPECT_NEAR(c.sfx->EngineSources[0]->pitch, 0.25f, 1e-5f);
}

// With no engine clip the model is the only loop and stays; with one clip, that loop alone. Either
// is pitched by the engine speed, and an empty speed range pitches it at idle, not at NaN.
TEST(CarSound, ASingleEngineLoopIsPitchedByEngineSpeedAndAnEmptyRangeGivesIdle) {
    // 0 leaves the model as the loop to check and 2 gives the medium clip alone, for which a new
    // source replaces the model.
    for (int clips : {0, 2}) {
        SCOPED_TRACE(clips);
        EngineCar c(clips);
        AudioSource* only = clips ? c.sfx->EngineSources.at(0).Get() : c.sfx->EngineSourceRef.Get();
        ASSERT_TRUE(only) << "the model is kept";
        EXPECT_EQ(c.sfx->EngineSources.size(), clips ? 1u : 0u);
        if (clips) {
            EXPECT_FALSE(c.sfx->EngineSourceRef) << "a model whose clip is not used goes";
        }
        c.Share(0.25f);
        EXPECT_NEAR(only->pitch, 0.75f, 1e-5f);
        // The range is now 1000 to 1000 while the engine still turns at 2250 rpm, so the share of
        // the range would divide by zero.
        c.rig.car->Engine.MaxRPM = c.rig.car->Engine.MinRPM;
        c.rig.harness.Step();
        EXPECT_EQ(only->pitch, 0.5f);
        // With the engine off the pitch depends on the share of the idle speed, and an idle speed
        // of 0 makes that division the critical one.
        c.rig.car->Engine.MinRPM = c.rig.car->Engine.MaxRPM = 0;
        c.rig.car->EngineIsOn = false;
        c.rig.harness.StepSeconds(1);
        EXPECT_TRUE(std::isfinite(only->pitch));
    }
}

TEST(CarSound, ALiftedTurboBlowsOffOnceAndNotAgainWithinASecondOfRealTime) {
    Sound sound;
    Rig rig{[&](SceneObject& root) {
        sound(root);
        // Rig adds the car before it calls the fill function, so the car can be found and
        // configured here.
        auto& car = *root.GetComponent<SensesTest::HandCar>();
        car.Engine.EnableTurbo = true;
        sound.sfx->TurboSource = Loop(*sound.sfx->GetSceneObject(), "Turbo", Tone("whine"));
        // Three seconds long, so the first blow-off is still sounding when the second starts about
        // 1.1 s later. With a one-second clip the last count would be 1.
        sound.sfx->TurboBlowOffClip = Tone("blow-off", 3.0f);
    }};
    CarSFX* sfx = sound.sfx;
    AudioSource* effects = sfx->OtherEffectsSource.Get();
    rig.car->EngineIsOn = true;
    rig.car->CurrentTurbo = 0.5f;
    rig.car->CurrentAcceleration = 1;
    rig.harness.Step();
    EXPECT_NEAR(sfx->TurboSource->volume, 0.25f, 1e-5f);
    EXPECT_NEAR(sfx->TurboSource->pitch, 1.0f, 1e-5f);
    EXPECT_EQ(effects->PlayingOneShots(), 0) << "no blow-off under throttle";
    // CurrentTurbo stays at 0.5 because the test sets it by hand, so the blow-off is due again as
    // soon as the wait is over.
    rig.car->CurrentAcceleration = 0;
    rig.harness.Step();
    EXPECT_EQ(effects->PlayingOneShots(), 1);
    Engine::Time::SetTimeScale(0.5f);  // the wait is real time, not game time
    rig.harness.StepSeconds(0.9);
    EXPECT_EQ(effects->PlayingOneShots(), 1);
    // About 1.1 s of real time have passed but just 0.55 s of game time, so a wait counted in game
    // time would still hold the second blow-off back.
    rig.harness.StepSeconds(0.2);
    EXPECT_EQ(effects->PlayingOneShots(), 2);
}

TEST(CarSound, NitroPlaysWhileItBurnsAndTheWindOnlyForThePlayer) {
    Sound sound;
    Rig rig{[&](SceneObject& root) {
        sound(root);
        root.GetComponent<SensesTest::HandCar>()->Engine.EnableBoost = true;
        sound.sfx->BoostSource = Loop(*sound.sfx->GetSceneObject(), "Nitro", Tone("hiss"));
        // Keeps the source quiet on waking, so that its playing later can be put down to CarSFX.
        // The same goes for the wind below.
        sound.sfx->BoostSource->playOnAwake = false;
        sound.sfx->SpeedWindSource = Loop(*sound.sfx->GetSceneObject(), "Wind", Tone("wind"));
        sound.sfx->SpeedWindSource->playOnAwake = false;
    }};
    CarSFX* sfx = sound.sfx;
    rig.harness.Step();
    EXPECT_EQ(sfx->UpdateAction.Count(), 3u) << "engine, nitro and wind; no wheel, scrape or turbo updater";
    rig.car->InBoost = true;
    rig.harness.Step();
    EXPECT_TRUE(sfx->BoostSource->IsPlaying());
    rig.car->InBoost = false;
    rig.harness.Step();
    EXPECT_FALSE(sfx->BoostSource->IsPlaying());

    // (60 - 20) / (100 - 20) = 0.5, which gives volume 0.5 and pitch 0.4 + 0.5 x 1.1 = 0.95. The
    // body has no gravity or drag, so the speed holds through the following steps.
    rig.Speed(60);  // halfway from 20 to 100 m/s
    rig.harness.Step();
    EXPECT_FALSE(sfx->SpeedWindSource->IsPlaying()) << "not the player's car";
    rig.car->IsPlayerVehicle = true;
    rig.harness.Step();
    EXPECT_TRUE(sfx->SpeedWindSource->IsPlaying());
    EXPECT_NEAR(sfx->SpeedWindSource->volume, 0.5f, 1e-4f);
    EXPECT_NEAR(sfx->SpeedWindSource->pitch, 0.4f + 0.5f * 1.1f, 1e-4f);
    rig.car->IsPlayerVehicle = false;
    rig.harness.Step();
    EXPECT_FALSE(sfx->SpeedWindSource->IsPlaying());
}

TEST(CarSound, StartStopAndBackfireBangsPlayOnceOnTheEffectsSource) {
    Sound sound;
    const auto start = Tone("start"), stop = Tone("stop");
    const std::vector<std::shared_ptr<Engine::AudioClip>> pops = {Tone("pop 1"), Tone("pop 2")};
    Rig rig{[&](SceneObject& root) {
        sound(root);
        sound.sfx->StartEngineClip = start;
        sound.sfx->StopEngineClip = stop;
        sound.sfx->BackFireClips = pops;
    }};
    rig.harness.Step();
    AudioSource* effects = sound.sfx->OtherEffectsSource.Get();
    rig.car->OnStartEngineAction.Invoke(0.5f);
    rig.car->OnStopEngineAction.Invoke();
    EXPECT_EQ(effects->PlayingOneShots(), 2);
    // No step runs between the calls, so none of the one-second clips can end and the count adds
    // up: 2 + 3 = 5.
    for (int i = 0; i < 3; ++i) rig.car->BackFireAction.Invoke();
    EXPECT_EQ(effects->PlayingOneShots(), 5);
}

TEST(CarSoundSetUp, OnAVehicleThatIsNotACarItReportsAndSwitchesItselfOff) {
    Engine::Testing::Harness h;
    Engine::Testing::LogCapture log;
    auto* vehicle = Engine::Testing::Harness::CreateObject("Cart");
    // Inactive while it is put together, so CarSFX wakes with the vehicle controller already above
    // it.
    vehicle->SetActive(false);
    vehicle->AddComponent<Orvik::VehicleController>();
    auto* sfx = SceneObject::Create("SFX", vehicle->GetTransform())->AddComponent<CarSFX>();
    vehicle->SetActive(true);
    auto* lone = Engine::Testing::Harness::CreateObject("Lone")->AddComponent<CarSFX>();
    h.Step();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "[SFX] CarSFX without CarController in parent"), 1);
    // The lone object lacks any vehicle and reports both errors. The cart has a VehicleController,
    // so just the missing car is reported for it.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "[Lone] VehicleSFX without VehicleController in parent"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "[Lone] CarSFX without CarController in parent"), 1);
    EXPECT_FALSE(sfx->Enabled());
    EXPECT_FALSE(lone->Enabled());
}

}  // namespace
