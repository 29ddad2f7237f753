#pragma once

#include <memory>

#include "engine/Objects/Component.h"

namespace Engine {
class AudioMixerGroup;
class SoundGroup;
}  // namespace Engine

namespace Korvanta {

// Listener volume from the saved sound setting, the base track's ambient sources, the click sound.
class GlobalAudioManager : public Engine::Component {
public:
    // Designer-set.
    std::shared_ptr<Engine::AudioMixerGroup> audioMixerGroupUI;  // the group interface sounds play through
    std::shared_ptr<Engine::SoundGroup> buttonClick;             // the click of every button and slider

    virtual void Init();
    // Called by the scene flow whenever a scene root announces itself.
    virtual void SetSoundVolumesForNewScene();

    // Plays the sound group once through the mixer group, heard alike everywhere; nothing without one.
    void PlaySound(const std::shared_ptr<Engine::SoundGroup>& sound, const std::shared_ptr<Engine::AudioMixerGroup>& mixer);
    void PlayButtonClick();
};

}  // namespace Korvanta
