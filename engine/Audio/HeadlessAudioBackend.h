#pragma once

#include <unordered_map>

#include "engine/Audio/AudioBackend.h"

namespace Engine {

// Keeps every voice's state and play position on the engine's clock and mixes nothing, so a
// headless run reads back the same playing flags and times as a run with sound.
class HeadlessAudioBackend : public AudioBackend {
public:
    const char* Name() const override { return "headless"; }
    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Start(int voice, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Set(int voice, const VoiceParams& params) override;
    VoiceState State(int voice) const override;
    float Time(int voice) const override;
    void Advance(double seconds) override;

    // What the voice was last told (tests read it back).
    VoiceParams Params(int voice) const;

private:
    struct Voice {
        VoiceState state = VoiceState::Stopped;
        VoiceParams params;
        double time = 0;    // seconds into the clip
        double length = 0;  // seconds
    };
    std::unordered_map<int, Voice> _voices;
    int _next = 1;
};

}  // namespace Engine
