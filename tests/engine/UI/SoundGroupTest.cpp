/*
 * Plays a sound group through mixer groups and inspects the audio sources the engine then holds.
 * Calls with the same mixer group share one source, on which the sounds overlap as one-shots.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioMixerGroup.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/SoundGroup.h"

namespace {

std::shared_ptr<Engine::AudioClip> Clip(const char* name) {
    // 4800 samples at 48000 per second last 0.1 s.
    return Engine::AudioClip::Create(name, std::vector<float>(4800, 0.1f), 48000);
}

std::vector<Engine::AudioSource*> Sources() { return Engine::FindObjectsOfType<Engine::AudioSource>(true); }

TEST(SoundGroup, PlaysOnceThroughItsMixerGroupFromASourceThatOutlivesTheScene) {
    Engine::Testing::Harness h;
    auto ui = Engine::AudioMixerGroup::Create("UI");
    auto music = Engine::AudioMixerGroup::Create("Music");
    Engine::SoundGroup click;
    click.clips = {Clip("Click")};
    click.volume = 0.5f;

    click.Play(ui);
    click.Play(ui);
    click.Play(music);
    const auto sources = Sources();
    // An assertion that ends the test, because both elements are indexed next.
    ASSERT_EQ(sources.size(), 2u) << "one source per mixer group";
    // The source is picked by its mixer group, so the order of the search result does not matter.
    Engine::AudioSource* viaUi = sources[0]->outputAudioMixerGroup == ui ? sources[0] : sources[1];
    EXPECT_EQ(viaUi->PlayingOneShots(), 2);
    EXPECT_EQ(viaUi->spatialBlend, 0.0f) << "heard alike everywhere";
    EXPECT_EQ(viaUi->GetSceneObject()->GetScene(), Engine::SceneManager::PersistentScene());

    h.StepSeconds(0.2);  // the clip is 0.1 s long
    EXPECT_EQ(viaUi->PlayingOneShots(), 0);
}

TEST(SoundGroup, WithoutClipsItPlaysNothing) {
    Engine::Testing::Harness h;
    Engine::SoundGroup silent;
    // The list is not empty but its one entry is null, and not even a source may be created for
    // it.
    silent.clips = {nullptr};
    silent.Play(nullptr);
    EXPECT_TRUE(Sources().empty());
}

}  // namespace
