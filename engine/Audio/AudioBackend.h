#pragma once

#include <memory>

#include "engine/Core/Vector3.h"

namespace Engine {

class AudioClip;

enum class VoiceState { Stopped, Playing, Paused };

// What a voice should sound like this frame, already mixed down by the engine: the backends agree
// on loudness because attenuation, volumes and mixer groups are applied before they see a voice.
struct VoiceParams {
    float gain = 1.0f;     // linear, 0..1
    float pitch = 1.0f;    // playback-rate multiplier, > 0
    bool loop = false;
    Vector3 direction{0, 0, 1};  // listener space (+x right, +y up, +z ahead); length 0..1, 0 = centred
};

// One playing sound per voice. The headless backend keeps the state and advances it on the virtual
// clock; the OpenAL backend plays it.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;

    virtual int CreateVoice() = 0;  // > 0
    virtual void DestroyVoice(int voice) = 0;
    virtual void Start(int voice, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void Set(int voice, const VoiceParams& params) = 0;
    virtual VoiceState State(int voice) const = 0;
    virtual float Time(int voice) const = 0;  // seconds into the clip

    // Seconds of real time passed (the engine's frame); only a backend without a device uses it.
    virtual void Advance(double seconds) { (void)seconds; }
};

}  // namespace Engine
