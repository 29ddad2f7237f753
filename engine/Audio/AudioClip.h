#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A sound held in memory: mono or interleaved stereo float samples in -1..1. Shared by the sources
// that play it; a backend uploads it once per clip.
class AudioClip {
public:
    // Non-finite samples become 0 and a frequency below 1 Hz gives an empty clip, so a bad generator
    // cannot feed the mixer garbage.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int frequency, int channels = 1);

    const std::string& Name() const { return _name; }
    int Frequency() const { return _frequency; }  // samples per second per channel
    int Channels() const { return _channels; }
    int SampleFrames() const { return _channels > 0 ? static_cast<int>(_samples.size()) / _channels : 0; }
    float Length() const;  // seconds
    const std::vector<float>& Samples() const { return _samples; }

private:
    AudioClip() = default;

    std::string _name;
    std::vector<float> _samples;
    int _frequency = 0;
    int _channels = 1;
};

}  // namespace Engine
