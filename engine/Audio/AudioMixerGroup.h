#pragma once

#include <memory>
#include <string>

namespace Engine {

// A mixer bus: sources routed through it are scaled by its volume and by its parents'.
class AudioMixerGroup {
public:
    static std::shared_ptr<AudioMixerGroup> Create(std::string name, std::shared_ptr<AudioMixerGroup> parent = nullptr);

    // Designer-set.
    std::string name;
    float volume = 1.0f;  // linear gain, 0..1 (out-of-range and NaN are clamped when mixed)
    std::shared_ptr<AudioMixerGroup> parent;

    // Product of this group's and its parents' volumes.
    float EffectiveVolume() const;
};

}  // namespace Engine
