#pragma once

#include "engine/Core/Mathf.h"
#include "engine/Core/Vector3.h"

namespace Engine {

// The two ways game code moves a value towards a goal every step:
//  - by a share: value + (target - value) * clamp01(share), so a share of 1 (or more) lands on target;
//  - by a step: at most maxStep closer, stopping at target.
struct Blend {
    static constexpr float TowardsByShare(float value, float target, float share) {
        return value + (target - value) * Mathf::Clamp01(share);
    }
    static constexpr Vector3 TowardsByShare(const Vector3& value, const Vector3& target, float share) {
        return value + (target - value) * Mathf::Clamp01(share);
    }
    static float TowardsByStep(float value, float target, float maxStep) {
        return Mathf::MoveTowards(value, target, maxStep);
    }
    static Vector3 TowardsByStep(const Vector3& value, const Vector3& target, float maxStep) {
        return Vector3::MoveTowards(value, target, maxStep);
    }
};

}  // namespace Engine
