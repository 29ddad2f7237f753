/*
 * Controls sound at two levels: the listener's volume governs everything heard, while the base
 * track's ambient sources are stopped and started individually. The two are independent, so
 * unmuting the listener does not restart track sources that were stopped.
 */
#include "korvanta/Core/GlobalAudioManager.h"

#include "engine/Audio/AudioListener.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Log.h"
#include "engine/Objects/Ref.h"
#include "engine/Objects/SceneObject.h"
#include "korvanta/InRace/BaseTrackReferenceManager.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"

namespace Korvanta {

namespace {

Engine::Ref<GlobalAudioManager> g_instance;

// The track's ambient sources that count: present and on an active object.
template <class Action>
void ForEachActiveTrackSource(const char* what, Action&& action) {
    BaseTrackReferenceManager* track = BaseTrackReferenceManager::Instance();
    if (!track) {
        // The pause view can open before the base track has arrived.
        Engine::Log::Warning(std::string("GlobalAudioManager: no base track to ") + what);
        return;
    }
    for (const auto& ref : track->AudioSources()) {
        Engine::AudioSource* source = ref.Get();
        // Empty references and sources on inactive objects are skipped, so a source that is
        // inactive during an unmute is not started by it.
        if (source && source->GetSceneObject()->ActiveInHierarchy()) action(*source);
    }
}

}  // namespace

GlobalAudioManager* GlobalAudioManager::Instance() { return g_instance.Get(); }

void GlobalAudioManager::Init() {
    // The first live manager keeps the role; the weak reference goes empty once it is destroyed,
    // and the next Init takes over.
    if (!g_instance) g_instance = this;
}

void GlobalAudioManager::MuteSounds() { Engine::AudioListener::SetVolume(0.0f); }
void GlobalAudioManager::UnmuteSounds() { Engine::AudioListener::SetVolume(1.0f); }

void GlobalAudioManager::SetSoundVolumesForNewScene() {
    GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance();
    // Only a holder that says sounds are off mutes; without a holder the volume is 1.
    Engine::AudioListener::SetVolume(globals && !globals->IsSoundsOn() ? 0.0f : 1.0f);
}

void GlobalAudioManager::MuteBaseTrackSounds() {
    ForEachActiveTrackSource("mute", [](Engine::AudioSource& source) { source.Stop(); });
}

void GlobalAudioManager::UnmuteBaseTrackSounds() {
    ForEachActiveTrackSource("unmute", [](Engine::AudioSource& source) { source.Play(); });
}

void GlobalAudioManager::PlaySound(const Engine::SoundGroup& sound, const std::shared_ptr<Engine::AudioMixerGroup>& mixer) {
    sound.Play(mixer);
}

void GlobalAudioManager::PlayButtonClick() { PlaySound(buttonClick, audioMixerGroupUI); }

}  // namespace Korvanta
