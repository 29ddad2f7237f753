#pragma once

#include "engine/Core/Vector3.h"

namespace Orvik {

struct VectorExtentions {
    static Engine::Vector3 ZeroHeight(const Engine::Vector3& v) { return {v.x, 0.0f, v.z}; }

    // Follows a moving target without lag at steady target speed: the exact solution of chasing
    // a linearly moving point with rate `speed` (1/s) over `time` seconds. With time x speed at or
    // near 0 nothing has moved yet, so the current position comes back.
    static Engine::Vector3 SuperSmoothLerp(const Engine::Vector3& currentPos, const Engine::Vector3& targetOldPos,
                                           const Engine::Vector3& targetCurrentPos, float time, float speed);
};

}  // namespace Orvik
