/*
 * Normalises raw samples once, at creation, into whole frames of finite values at a usable
 * frequency.
 */
#include "engine/Audio/AudioClip.h"

#include <cmath>

namespace Engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int frequency, int channels) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->_name = std::move(name);
    clip->_channels = channels == 2 ? 2 : 1;
    clip->_frequency = frequency >= 1 ? frequency : 0;
    if (clip->_frequency == 0) samples.clear();
    // Drops a trailing partial frame: 5 stereo samples leave a remainder of 1 and become 4, or 2
    // frames.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(clip->_channels));
    for (float& s : samples)
        if (!std::isfinite(s)) s = 0.0f;
    clip->_samples = std::move(samples);
    return clip;
}

float AudioClip::Length() const {
    return _frequency > 0 ? static_cast<float>(SampleFrames()) / static_cast<float>(_frequency) : 0.0f;
}

}  // namespace Engine
