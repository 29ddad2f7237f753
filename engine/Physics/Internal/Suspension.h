#pragma once

// Private to engine/Physics: a wheel's suspension push over one fixed step.

#include <algorithm>

#include "engine/Physics/JointTypes.h"

namespace Engine {

// The suspension of one grounded wheel at the start of a step.
struct SuspensionState {
    float springForce = 0.0f;  // N: the spring's push about its target (negative when extended past it)
    float rate = 0.0f;         // m/s: closing speed, > 0 compressing
    float stiffness = 0.0f;    // N/m, >= 0
    float damper = 0.0f;       // N·s/m, >= 0
    float gravityRate = 0.0f;  // m/s²: how fast gravity alone raises the closing speed

    // `travel` m of suspension, `compression` m of it in use; the spring aims at its target share.
    static SuspensionState Of(const JointSpring& spring, float travel, float compression, float rate, float gravityRate) {
        const float target = std::clamp(spring.targetPosition, 0.0f, 1.0f) * travel;  // m
        return {spring.spring * (compression - target), rate, std::max(0.0f, spring.spring), std::max(0.0f, spring.damper),
                gravityRate};
    }
};

// The push (N, never pulling) over a whole step, integrated implicitly: backward Euler on spring and
// damper over the wheel's share of the body (1 / invSprungMass kg; 0 for a body nothing moves). An
// explicit damper overshoots on a light body and throws it up once damper x step / sprung mass
// passes about 2; this push is the one that agrees with the closing speed it leaves at the step's
// end, and at rest it is the spring's alone.
inline float SuspensionLoad(const SuspensionState& s, float invSprungMass, float dt) {
    const float c = s.damper + s.stiffness * dt;  // N·s/m: the damper and the spring's rise over the step
    const float freeRate = s.rate + (s.gravityRate - s.springForce * invSprungMass) * dt;  // m/s
    const float rate = freeRate / (1.0f + c * dt * invSprungMass);                          // m/s
    return std::max(0.0f, s.springForce + c * rate);
}

}  // namespace Engine
