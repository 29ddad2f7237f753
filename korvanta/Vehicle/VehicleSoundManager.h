#pragma once

#include <vector>

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "korvanta/Interface/IInit.h"

namespace Engine {
class AudioSource;
}

namespace Korvanta {

// The loudness of every audio source of one vehicle at once: faded in when the race starts,
// silenced while the camera no longer follows the vehicle, faded for the race end and the pause,
// stopped for good at a loss and played again for an extra chance. Fades are volume tweens in real
// time, so they also run during slow motion and pause; a new fade takes over from the one running.
class VehicleSoundManager : public Engine::Component, public IInit {
public:
    // Designer-set. Sources that the vehicle's sound logic creates at run time join the list whose
    // treatment they need; any other source under the vehicle is faded like audioSources.
    std::vector<Engine::Ref<Engine::AudioSource>> audioSources;              // faded
    std::vector<Engine::Ref<Engine::AudioSource>> dynamicVolumeAudioSources; // volume set by the sound logic: only switched on (full volume) and off

    static constexpr float StartFadeSeconds = 2.0f;  // real seconds of the fade-in at the race start

    // Follows the camera's unfollow event and fades every source in to full volume.
    void Init() override;
    void OnDisableInit();

    // Fades every faded source from its volume to `volume` (0..1) over `duration` real seconds (0: at
    // the next tween update), and switches the dynamic ones on at full volume and off otherwise, at once.
    void SetAllVolumesWithTween(float volume, float duration);
    // Stops and disables every faded source.
    void StopAllSounds();
    // Enables every faded source again and plays those that StopAllSounds stopped while they played,
    // so that an extra chance can fade them back in.
    void PlayAllSounds();
    // A source the vehicle's sound logic made at run time from `model` joins the list `model` is in
    // and takes its state: a dynamic one is switched on exactly when `model` is, a faded one starts at
    // `model`'s volume. Made from an unlisted source it stays unlisted (faded like one).
    void AddRuntimeSource(Engine::AudioSource& model, Engine::AudioSource& created);

    void EventManagerOnOnCameraUnfollow(bool isUnfollow);

    void OnDestroy() override;

private:
    std::vector<Engine::AudioSource*> FadedSources() const;
    void Unsubscribe();

    // Run-time state.
    bool _subscribed = false;
    std::vector<Engine::Ref<Engine::AudioSource>> _stoppedWhilePlaying;
};

}  // namespace Korvanta
