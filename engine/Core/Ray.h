#pragma once

#include <ostream>

#include "engine/Core/Vector3.h"

namespace Engine {

// A half-line. The direction is kept normalised so that distances along it are metres.
struct Ray {
    Vector3 origin;                      // metres, world space
    Vector3 direction{0, 0, 1};          // unit length

    constexpr Ray() = default;
    Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_.Normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }  // distance in metres
};

inline std::ostream& operator<<(std::ostream& os, const Ray& r) {
    return os << "Ray(" << r.origin << ", " << r.direction << ")";
}

}  // namespace Engine
