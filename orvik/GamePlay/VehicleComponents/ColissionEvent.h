#pragma once

#include <limits>
#include <memory>

namespace Engine {
class AudioClip;
}

namespace Orvik {

// A collision or scrape clip for what was hit (by layer) and how hard (designer-set).
struct ColissionEvent {
    std::shared_ptr<Engine::AudioClip> AudioClip;
    int CollisionMask = 0;                                                     // layer mask, bit n = layer n
    float MinMagnitudeCollision = 0.0f;                                        // m/s, included
    float MaxMagnitudeCollision = std::numeric_limits<float>::infinity();      // m/s, excluded; may be +infinity
};

}  // namespace Orvik
