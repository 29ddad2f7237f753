#pragma once

#include <cmath>

#include "engine/Core/Vector3.h"

namespace Engine {

// The share of a gap a damped follower closes in one step: 1 - e^(-deltaTime / dampingTime), with
// the damping time in seconds (the gap falls to about 37 % in one damping time). No damping time, or
// a step without a previous frame (negative), closes it at once.
struct CameraDamping {
    static float Share(float dampingTime, float deltaTime) {
        if (!(deltaTime >= 0.0f) || !(dampingTime > 0.0f)) return 1.0f;
        return 1.0f - std::exp(-deltaTime / dampingTime);
    }
    // Each component of `gap` closed by its own damping time.
    static Vector3 Damp(const Vector3& gap, const Vector3& dampingTimes, float deltaTime) {
        return {gap.x * Share(dampingTimes.x, deltaTime), gap.y * Share(dampingTimes.y, deltaTime),
                gap.z * Share(dampingTimes.z, deltaTime)};
    }
};

}  // namespace Engine
