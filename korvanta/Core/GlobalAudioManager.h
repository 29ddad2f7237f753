#pragma once

#include "engine/Objects/Component.h"
#include "korvanta/Interface/IInit.h"

namespace Korvanta {

// On the persistent root: the master volume of everything heard, from the player's sound setting,
// and the base track's ambient sounds, which the race end and the pause stop and start again.
class GlobalAudioManager : public Engine::Component, public IInit {
public:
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
};

}  // namespace Korvanta
