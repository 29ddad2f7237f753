#include "engine/Audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

namespace Engine {

std::shared_ptr<AudioMixerGroup> AudioMixerGroup::Create(std::string name, std::shared_ptr<AudioMixerGroup> parent) {
    auto group = std::make_shared<AudioMixerGroup>();
    group->name = std::move(name);
    group->parent = std::move(parent);
    return group;
}

float AudioMixerGroup::EffectiveVolume() const {
    float v = 1.0f;
    int depth = 0;
    // A loop made by a designer's mistake must not hang the mixer.
    for (const AudioMixerGroup* g = this; g && depth < 32; g = g->parent.get(), ++depth)
        v *= std::isfinite(g->volume) ? std::clamp(g->volume, 0.0f, 1.0f) : 0.0f;
    return v;
}

}  // namespace Engine
