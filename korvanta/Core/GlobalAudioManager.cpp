#include "korvanta/Core/GlobalAudioManager.h"

#include "engine/UI/SoundGroup.h"

namespace Korvanta {

// No audio is played yet, so there is no volume to apply.
void GlobalAudioManager::Init() {}

void GlobalAudioManager::SetSoundVolumesForNewScene() {}

void GlobalAudioManager::PlaySound(const std::shared_ptr<Engine::SoundGroup>& sound, const std::shared_ptr<Engine::AudioMixerGroup>& mixer) {
    if (sound) sound->Play(mixer);
}

void GlobalAudioManager::PlayButtonClick() { PlaySound(buttonClick, audioMixerGroupUI); }

}  // namespace Korvanta
