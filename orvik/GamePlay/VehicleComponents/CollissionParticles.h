#pragma once

#include <limits>

#include "engine/Objects/Ref.h"

namespace Engine {
class ParticleSystem;
}

namespace Orvik {

// A collision effect for what was hit (by layer) and how hard (designer-set).
struct CollissionParticles {
    Engine::Ref<Engine::ParticleSystem> Particles;
    int CollisionLayer = 0;                                                // layer mask, bit n = layer n
    float MinMagnitudeCollision = 0.0f;                                    // m/s of closing speed, included
    float MaxMagnitudeCollision = std::numeric_limits<float>::infinity();  // m/s, excluded
};

}  // namespace Orvik
