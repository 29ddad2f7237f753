#include "orvik/Utils/VectorExtentions.h"

#include <cmath>

namespace Orvik {

Engine::Vector3 VectorExtentions::SuperSmoothLerp(const Engine::Vector3& currentPos, const Engine::Vector3& targetOldPos,
                                                  const Engine::Vector3& targetCurrentPos, float time, float speed) {
    // In double: k = delta / t cancels against itself, and float would lose the result for small t.
    const double t = static_cast<double>(time) * speed;
    if (!std::isfinite(t) || std::fabs(t) < 1e-9) return currentPos;
    const double f = std::exp(-t);
    auto axis = [&](float cur, float oldT, float curT) {
        const double k = (static_cast<double>(curT) - oldT) / t;
        return static_cast<float>(curT - k + (static_cast<double>(cur) - oldT + k) * f);
    };
    return {axis(currentPos.x, targetOldPos.x, targetCurrentPos.x), axis(currentPos.y, targetOldPos.y, targetCurrentPos.y),
            axis(currentPos.z, targetOldPos.z, targetCurrentPos.z)};
}

}  // namespace Orvik
