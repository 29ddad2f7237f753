// The player's sound and graphics settings as the persistent root applies them: the listener volume
// at each scene root's announcement, the base track's ambient sounds, the quality preset and the
// scene appliers that follow it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Audio/AudioListener.h"
#include "engine/Audio/AudioMixerGroup.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/QualitySettings.h"
#include "engine/Rendering/RenderPipelineAsset.h"
#include "engine/Rendering/Volume.h"
#include "engine/Storage/Resources.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/GlobalAudioManager.h"
#include "korvanta/Core/GlobalSettingsManager.h"
#include "korvanta/Core/PostProcessingVolumeSettingsController.h"
#include "korvanta/Core/ShadowSettingsController.h"
#include "korvanta/InRace/BaseTrackReferenceManager.h"
#include "korvanta/ScriptableObjects/AllQualityLevelsHolderSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/ScriptableObjects/RegisterDataAssetClasses.h"
#include "tests/Support/GameRace.h"
#include "tests/Support/RaceContext.h"
#include "tests/Support/TestDataDirectory.h"

namespace {

using Engine::SceneObject;
using Korvanta::EventManager;
using Korvanta::GlobalVariablesHolderSO;

class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        Korvanta::RegisterDataAssetClasses();
        context = std::make_unique<RaceTesting::RaceContext>();
        audio = context->refs->GetSceneObject()->AddComponent<Korvanta::GlobalAudioManager>();
        context->refs->SetGlobalAudioManager(audio);
        audio->Init();
        settings = context->refs->GetSceneObject()->AddComponent<Korvanta::GlobalSettingsManager>();
        settings->allQualityLevelsHolder = Engine::Resources::Load<Korvanta::AllQualityLevelsHolderSO>("AllQualityLevelsHolderSO");
        context->refs->SetGlobalSettingsManager(settings);
    }

    static GlobalVariablesHolderSO* Globals() { return GlobalVariablesHolderSO::Instance(); }

    Engine::Testing::Harness harness;
    std::unique_ptr<RaceTesting::RaceContext> context;
    Korvanta::GlobalAudioManager* audio = nullptr;
    Korvanta::GlobalSettingsManager* settings = nullptr;
};

// The whole game on a saved "sound off" and the low preset: every scene root the scene flow enters
// sets the listener volume from the setting as it stands then, and the race is drawn on the
// preset's engine level without post-processing.
TEST(SavedSettings, TheSoundSwitchReachesEverySceneAndThePresetTheRace) {
    Engine::Testing::Harness harness;
    RaceTesting::GameRace game(harness, TestSupport::TestDataDirectory("Settings"));
    GlobalVariablesHolderSO::Instance()->SetIsSoundsOn(false);
    GlobalVariablesHolderSO::Instance()->SetQualityLevel(0);
    GlobalVariablesHolderSO::Instance()->SaveInstant();
    GlobalVariablesHolderSO::Instance()->SetToDefaultValues();  // the saved ones count, loaded at start-up
    ASSERT_TRUE(game.Boot());
    EXPECT_EQ(Engine::AudioListener::Volume(), 0.0f);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 0);
    ASSERT_TRUE(game.Start("Beginner_1"));
    EXPECT_EQ(Engine::AudioListener::Volume(), 0.0f);
    EXPECT_FALSE(Engine::Camera::Main()->renderPostProcessing);
    EXPECT_FALSE(Engine::Volume::AnyActive());
    EventManager::SettingsChanged(2);  // the settings view's slider
    EXPECT_TRUE(Engine::Camera::Main()->renderPostProcessing);
    EXPECT_TRUE(Engine::Volume::AnyActive());
    GlobalVariablesHolderSO::Instance()->SetIsSoundsOn(true);  // the settings view's switch
    EXPECT_EQ(Engine::AudioListener::Volume(), 0.0f) << "the new setting waits for the next scene";
    ASSERT_TRUE(game.Load([] { EventManager::RestartRace(); }));
    EXPECT_EQ(Engine::AudioListener::Volume(), 1.0f);
}

TEST_F(Settings, TheBaseTracksSoundsStopAndPlayOnlyOnActiveObjects) {
    auto* track = SceneObject::Create("BaseTrackManager")->AddComponent<Korvanta::BaseTrackReferenceManager>();
    std::vector<Engine::AudioSource*> sources;
    for (const char* name : {"Wind", "Surf", "Gulls"}) {
        auto* source = SceneObject::Create(name, track->GetTransform())->AddComponent<Engine::AudioSource>();
        source->clip = Engine::AudioClip::Create("tone", std::vector<float>(4800, 0.1f), 48000);
        source->loop = true;
        source->Play();
        sources.push_back(source);
        track->audioSources.emplace_back(source);
    }
    track->audioSources.emplace_back(nullptr);  // a link left empty
    sources[2]->GetSceneObject()->SetActive(false);
    track->Init();

    audio->MuteBaseTrackSounds();
    EXPECT_FALSE(sources[0]->IsPlaying());
    EXPECT_FALSE(sources[1]->IsPlaying());
    sources[2]->GetSceneObject()->SetActive(true);
    EXPECT_TRUE(sources[2]->IsPlaying()) << "inactive while the track was muted: left alone";
    sources[2]->GetSceneObject()->SetActive(false);
    audio->UnmuteBaseTrackSounds();
    EXPECT_TRUE(sources[0]->IsPlaying());
    EXPECT_TRUE(sources[1]->IsPlaying());
}

TEST_F(Settings, WithoutABaseTrackMutingSaysSoAndDoesNothing) {
    Engine::Testing::LogCapture log;
    audio->MuteBaseTrackSounds();
    audio->UnmuteBaseTrackSounds();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "no base track"), 2);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(Settings, TheClickPlaysOnceThroughTheInterfacesMixerGroup) {
    audio->audioMixerGroupUI = Engine::AudioMixerGroup::Create("UI");
    audio->buttonClick.clips = {Engine::AudioClip::Create("click", std::vector<float>(480, 0.5f), 48000)};
    audio->PlayButtonClick();
    int oneShots = 0;
    for (auto* source : Engine::FindObjectsOfType<Engine::AudioSource>())
        if (source->outputAudioMixerGroup == audio->audioMixerGroupUI) oneShots += source->PlayingOneShots();
    EXPECT_EQ(oneShots, 1);
}

// The saved index picks the preset, whose engine level is put in force; an index the presets
// cannot hold takes the nearest one, with one warning, and later changes still arrive.
TEST_F(Settings, TheSavedPresetIsPutInForceAndAnIndexOutsideTheListTakesTheNearest) {
    struct Case {
        int saved;
        int engineLevel;
        bool warned;
    };
    for (const Case c : {Case{0, 0, false}, Case{2, 2, false}, Case{7, 2, true}, Case{-3, 0, true}}) {
        SCOPED_TRACE(c.saved);
        Engine::QualitySettings::SetQualityLevel(1);
        Engine::Testing::LogCapture log;
        Globals()->SetQualityLevel(c.saved);
        settings->Init();
        EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), c.engineLevel);
        EXPECT_EQ(settings->CurrentQualityLevel(), c.engineLevel);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.warned ? 1 : 0);
        EventManager::SettingsChanged(1);
        EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 1) << "subscribed, once";
    }
}

// The preset manager subscribed at start-up, before any scene's applier, so the appliers read the
// preset already switched; the shadow applier writes into the new level's settings.
TEST_F(Settings, AppliersFollowEveryQualityChangeAfterThePresetHasSwitched) {
    Globals()->SetQualityLevel(2);
    settings->Init();
    auto* camera = SceneObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    camera->GetSceneObject()->SetTag(Engine::Camera::MainCameraTag);
    auto* post = SceneObject::Create("Post Processing");
    auto* volume = post->AddComponent<Engine::Volume>();
    post->AddComponent<Korvanta::PostProcessingVolumeSettingsController>()->volume = volume;
    auto* shadows = SceneObject::Create("Shadows")->AddComponent<Korvanta::ShadowSettingsController>();
    shadows->shadowDistance = 77, shadows->cascadeCount = 3, shadows->depthBias = 0.5f, shadows->normalBias = 0.25f,
    shadows->lastBorder = 0.1f;
    shadows->SetEnabled(false);
    shadows->SetEnabled(true);  // applies on enable
    harness.Step();             // the post-processing applier applies when it first runs
    EXPECT_TRUE(volume->Enabled());
    EXPECT_TRUE(camera->renderPostProcessing) << "found by its tag";

    EventManager::SettingsChanged(0);
    EXPECT_FALSE(volume->Enabled()) << "the low preset has no post-processing";
    EXPECT_FALSE(camera->renderPostProcessing);
    const Engine::RenderPipelineAsset& low = *Engine::QualitySettings::RenderPipelineAt(0);
    EXPECT_EQ(low.shadowDistance, 77.0f);
    EXPECT_EQ(low.shadowCascadeCount, 3);
    EXPECT_EQ(low.shadowDepthBias, 0.5f);
    EXPECT_EQ(low.shadowNormalBias, 0.25f);
    EXPECT_EQ(low.cascadeBorder, 0.1f);

    EventManager::SettingsChanged(1);
    EXPECT_TRUE(volume->Enabled());
    EXPECT_TRUE(camera->renderPostProcessing);
    EXPECT_EQ(Engine::QualitySettings::RenderPipelineAt(1)->shadowDistance, 77.0f);
}

}  // namespace
