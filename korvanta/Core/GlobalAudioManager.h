#pragma once

#include <memory>

#include "engine/Objects/Component.h"
#include "engine/UI/SoundGroup.h"
#include "korvanta/Interface/IInit.h"

namespace Engine {
class AudioMixerGroup;
}

namespace Korvanta {

// On the persistent root: the master volume of everything heard, from the player's sound setting,
// the base track's ambient sounds, which the race end and the pause stop and start again, and the
// interface's click.
class GlobalAudioManager : public Engine::Component, public IInit {
public:
    // Designer-set.
    std::shared_ptr<Engine::AudioMixerGroup> audioMixerGroupUI;  // what interface sounds play through
    Engine::SoundGroup buttonClick;                              // buttons and sliders
    Engine::SoundGroup win;                                      // no code of the game plays it
    Engine::SoundGroup fail;                                     // no code of the game plays it

    // The registered instance, or null when none is registered or it has been destroyed.
    static GlobalAudioManager* Instance();

    // Registers this instance unless a live one is registered already.
    void Init() override;

    // Listener volume 0 or 1 (no caller in the game).
    void MuteSounds();
    void UnmuteSounds();
    // Listener volume from the saved sound setting: called whenever a main-menu or racing root
    // announces itself.
    virtual void SetSoundVolumesForNewScene();

    // Stop, or play, every ambient source of the base track whose object is active; missing sources
    // and inactive ones are left alone. Without a base track there is nothing to do (one line says so).
    void MuteBaseTrackSounds();
    void UnmuteBaseTrackSounds();

    // Once, heard alike everywhere, through `mixer`.
    void PlaySound(const Engine::SoundGroup& sound, const std::shared_ptr<Engine::AudioMixerGroup>& mixer);
    void PlayButtonClick();
};

}  // namespace Korvanta
