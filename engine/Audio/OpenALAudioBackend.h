#pragma once

#include <memory>
#include <string>

#include "engine/Audio/AudioBackend.h"

namespace Engine {

// Sound through OpenAL Soft: on the default output device, or on a loopback device that renders
// into memory when asked (ALC_SOFT_loopback), so tests and benchmarks can measure what would be
// heard. One instance at a time (it owns the current OpenAL context).
class OpenALAudioBackend : public AudioBackend {
public:
    // Null, with the reason in `error`, when no device opens.
    static std::unique_ptr<OpenALAudioBackend> OpenDevice(std::string& error);
    static std::unique_ptr<OpenALAudioBackend> OpenLoopback(int sampleRate, std::string& error);
    ~OpenALAudioBackend() override;

    const char* Name() const override;
    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Start(int voice, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Set(int voice, const VoiceParams& params) override;
    VoiceState State(int voice) const override;
    float Time(int voice) const override;

    bool IsLoopback() const;
    int SampleRate() const;
    // Loopback only: mixes `frames` stereo frames (left, right interleaved) into `out`.
    bool Render(float* out, int frames);

private:
    struct Impl;
    explicit OpenALAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
