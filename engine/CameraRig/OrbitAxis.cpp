/*
 * Turns an angle by its input and brings it back within limits.
 */
#include "engine/CameraRig/OrbitAxis.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Mathf.h"

namespace Engine {

void OrbitAxis::Update(float deltaTime) {
    if (maxSpeed > 0.0f && deltaTime > 0.0f && std::isfinite(inputAxisValue)) value += inputAxisValue * maxSpeed * deltaTime;
    Validate();
}

void OrbitAxis::Validate() {
    if (!std::isfinite(value)) value = 0.0f;
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    const float range = hi - lo;
    if (wrap && range > 0.0f) {
        // A value exactly on a limit is kept. With limits -180 and 180, 190 becomes -180 +
        // Repeat(370, 360) = -170.
        if (value < lo || value > hi) value = lo + Mathf::Repeat(value - lo, range);
        return;
    }
    value = Mathf::Clamp(value, lo, hi);
}

}  // namespace Engine
