/*
 * Three-component integer value type with member-wise equality, indexed access and printing as
 * "(x, y, z)".
 */
#pragma once

#include <ostream>

namespace Engine {

// Three integers: cell counts and grid coordinates.
struct Vector3Int {
    int x = 0, y = 0, z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}

    // There is no range check: 0 gives x, 1 gives y and every other index gives z.
    constexpr int& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr int operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr bool operator==(const Vector3Int&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Vector3Int& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace Engine
