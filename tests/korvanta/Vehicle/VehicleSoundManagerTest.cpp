#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Animation/Easing.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"
#include "engine/Testing/Harness.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Vehicle/VehicleSoundManager.h"

namespace {

using Engine::AudioSource;
using Engine::SceneObject;
using Korvanta::VehicleSoundManager;

// A vehicle with two faded sources, one whose volume the sound logic drives, and one nobody listed
// (a copy the sound logic made at run time); all four loop a clip.
class VehicleSound : public ::testing::Test {
protected:
    void SetUp() override {
        auto* vehicle = SceneObject::Create("Vehicle");
        sound = vehicle->AddComponent<VehicleSoundManager>();
        const auto clip = Engine::AudioClip::Create("loop", std::vector<float>(4410, 0.1f), 44100);
        auto source = [&](const char* name) {
            auto* s = SceneObject::Create(name, vehicle->GetTransform())->AddComponent<AudioSource>();
            s->clip = clip;
            s->loop = true;
            s->Play();
            return s;
        };
        engine = source("Engine");
        wind = source("Wind");
        wheels = source("Wheels");
        copy = source("Engine Copy");
        sound->audioSources = {engine, wind};
        sound->dynamicVolumeAudioSources = {wheels};
        harness.Step();
    }

    std::vector<float> FadedVolumes() const { return {engine->volume, wind->volume, copy->volume}; }
    // A volume tween's value `share` of the way through, with the tweens' default ease.
    static float Faded(float from, float to, float share) {
        return from + (to - from) * Engine::Easing::Evaluate(Engine::Ease::OutQuad, share);
    }

    Engine::Testing::Harness harness;
    VehicleSoundManager* sound = nullptr;
    AudioSource *engine = nullptr, *wind = nullptr, *wheels = nullptr, *copy = nullptr;
};

TEST_F(VehicleSound, AFadeReachesEverySourceOverRealTimeAndSwitchesTheDynamicOnesAtOnce) {
    Engine::Time::SetTimeScale(0.01f);  // the race end's slow motion does not slow a fade
    sound->SetAllVolumesWithTween(0.5f, 1.0f);
    EXPECT_FALSE(wheels->Enabled()) << "off at once, not at the end of the fade";
    harness.StepSeconds(0.5);
    for (float v : FadedVolumes()) EXPECT_NEAR(v, Faded(1.0f, 0.5f, 0.5f), 0.02f) << "half way in real time";
    harness.StepSeconds(0.6);
    EXPECT_EQ(FadedVolumes(), (std::vector<float>{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(wheels->volume, 1.0f) << "its volume is the sound logic's";

    sound->SetAllVolumesWithTween(1.0f, 0.0f);
    EXPECT_TRUE(wheels->Enabled());
    EXPECT_EQ(engine->volume, 0.5f) << "a zero-length fade lands at the next frame";
    harness.Step();
    EXPECT_EQ(FadedVolumes(), (std::vector<float>{1, 1, 1}));
}

// Init follows the camera: unfollowing silences the vehicle at once, following restores it; a new
// fade takes over from the start-up fade-in still running.
TEST_F(VehicleSound, TheCameraUnfollowSilencesAndRestoresTheVehicleUntilUnsubscribed) {
    for (AudioSource* s : {engine, wind, copy}) s->volume = 0;
    sound->Init();
    harness.StepSeconds(1);
    EXPECT_NEAR(engine->volume, Faded(0.0f, 1.0f, 0.5f), 0.02f) << "half way through the 2 s fade-in";
    Korvanta::EventManager::CameraUnfollow(true);
    EXPECT_FALSE(wheels->Enabled());
    harness.Step();
    harness.StepSeconds(1.5);
    EXPECT_EQ(FadedVolumes(), (std::vector<float>{0, 0, 0})) << "the fade-in no longer runs";
    Korvanta::EventManager::CameraUnfollow(false);
    harness.Step();
    EXPECT_EQ(FadedVolumes(), (std::vector<float>{1, 1, 1}));
    EXPECT_TRUE(wheels->Enabled());

    sound->OnDisableInit();
    Korvanta::EventManager::CameraUnfollow(true);
    harness.Step();
    EXPECT_EQ(engine->volume, 1.0f);
}

TEST_F(VehicleSound, StoppedSoundsComeBackForAnExtraChance) {
    // A source that was not playing (one for one-shots, not started on enable) stays quiet when
    // the others come back.
    wind->playOnAwake = false;
    wind->Stop();
    sound->SetAllVolumesWithTween(0, 0);
    sound->StopAllSounds();
    harness.Step();
    for (AudioSource* s : {engine, wind, copy}) {
        EXPECT_FALSE(s->IsPlaying()) << s->GetSceneObject()->GetName();
        EXPECT_FALSE(s->Enabled()) << s->GetSceneObject()->GetName();
    }
    EXPECT_FALSE(wheels->Enabled()) << "muted: switched off, not stopped";

    sound->PlayAllSounds();
    sound->SetAllVolumesWithTween(1, 0);
    harness.Step();
    for (AudioSource* s : {engine, wind, copy}) EXPECT_TRUE(s->Enabled()) << s->GetSceneObject()->GetName();
    EXPECT_TRUE(engine->IsPlaying());
    EXPECT_TRUE(copy->IsPlaying());
    EXPECT_FALSE(wind->IsPlaying());
    EXPECT_TRUE(wheels->Enabled() && wheels->IsPlaying());
    EXPECT_EQ(FadedVolumes(), (std::vector<float>{1, 1, 1}));
}

// A source the sound logic makes at run time joins its model's list with its model's state, once.
TEST_F(VehicleSound, ARuntimeSourceJoinsItsModelsListWithItsModelsState) {
    sound->SetAllVolumesWithTween(0.0f, 0.0f);
    harness.Step();
    struct Case {
        AudioSource* model;
        std::vector<Engine::Ref<AudioSource>>* list;  // where the copy goes; null: nowhere
    };
    for (const Case c : {Case{wheels, &sound->dynamicVolumeAudioSources}, Case{engine, &sound->audioSources}, Case{copy, nullptr}}) {
        SCOPED_TRACE(c.model->GetSceneObject()->GetName());
        auto* made = c.model->GetSceneObject()->AddComponent<AudioSource>();
        made->volume = 0.8f;
        const size_t dynamic = sound->dynamicVolumeAudioSources.size(), faded = sound->audioSources.size();
        sound->AddRuntimeSource(*c.model, *made);
        sound->AddRuntimeSource(*c.model, *made);
        EXPECT_EQ(sound->dynamicVolumeAudioSources.size() + sound->audioSources.size(), dynamic + faded + (c.list ? 1u : 0u));
        if (c.list) {
            EXPECT_EQ(c.list->back().Get(), made);
        }
        if (c.model == wheels) {
            EXPECT_FALSE(made->Enabled()) << "switched off like the dynamic model";
        }
        if (c.model == engine) {
            EXPECT_EQ(made->volume, engine->volume) << "at the faded model's volume";
        }
    }
    sound->SetAllVolumesWithTween(1.0f, 0.0f);
    EXPECT_TRUE(sound->dynamicVolumeAudioSources.back()->Enabled());
}

}  // namespace
