#pragma once

#include <memory>
#include <vector>

#include "engine/Audio/AudioBackend.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioMixerGroup.h"
#include "engine/Core/Quaternion.h"
#include "engine/Objects/Component.h"

namespace Engine {

// Plays clips from its object. Loudness = volume x mixer groups x listener volume, and for a 3D
// share (spatialBlend) the distance roll-off: full up to minDistance, then minDistance / distance,
// no quieter than at maxDistance. Playing, pausing and one-shots work the same with or without a
// sound device.
class AudioSource : public Component {
public:
    // Designer-set.
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;        // linear gain, 0..1
    float pitch = 1.0f;         // playback-rate multiplier, 0.01..10 (2 = an octave up)
    bool loop = false;
    bool playOnAwake = true;    // start the clip when the source is enabled
    bool mute = false;
    float spatialBlend = 0.0f;  // 0 = heard the same everywhere, 1 = placed and attenuated in 3D
    float minDistance = 1.0f;   // metres, full volume within
    float maxDistance = 500.0f; // metres, no further roll-off beyond
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    ~AudioSource() override;

    void Play();  // from the start
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once on top of whatever plays; it ends by itself.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    // Plays a clip once at a world position from a temporary object that goes when the clip ends.
    static void PlayClipAtPoint(std::shared_ptr<AudioClip> oneShot, const Vector3& position, float volume = 1.0f);

    bool IsPlaying() const;  // the clip (not the one-shots) is playing
    float Time() const;      // seconds into the clip
    int PlayingOneShots() const;
    // Gain the clip's voice gets this frame from the listener (run time, read back by tests).
    float EffectiveGain() const;

    void OnEnable() override;
    void OnDisable() override;

    // The audio update: pushes this frame's loudness and placement to the voices and lets go of
    // one-shots that ended.
    struct Ears {
        Vector3 position;        // metres, world
        Quaternion rotation;
        float volume = 1.0f;     // listener volume
    };
    void UpdateVoices(const Ears& ears);
    // The backend changed: every voice is gone.
    void ForgetVoices();

private:
    VoiceParams Params(const Ears& ears, float volumeScale, bool looping) const;
    void ReleaseVoices();

    // Run time.
    int _voice = 0;  // the clip's voice, 0 before the first Play
    std::vector<std::pair<int, float>> _oneShots;  // voice and volume scale
    bool _paused = false;
};

}  // namespace Engine
