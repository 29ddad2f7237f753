/*
 * Four-component float vector whose operations all run over w as well as x, y and z, so w counts
 * in lengths, dots and comparisons, and nothing divides by it. Operators return new values and
 * leave their operands alone. Equality and normalization build on the squared length, and Lerp
 * clamps its factor before handing it to LerpUnclamped.
 */
#pragma once

#include <cmath>
#include <ostream>

#include "engine/Core/Vector3.h"

namespace Engine {

// Homogeneous coordinates and packed shader parameters.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Drops w.
    explicit constexpr operator Vector3() const { return {x, y, z}; }

    static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 one() { return {1, 1, 1, 1}; }

    // Any index other than 0, 1 or 2 lands on w, so 7 or -1 reaches w too instead of failing.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    friend constexpr Vector4 operator*(float s, const Vector4& v) { return v * s; }

    // Approximate: equal when the distance is under about 1e-5, so it is not transitive and does
    // not suit hashing. A NaN component makes a vector unequal even to itself.
    bool operator==(const Vector4& o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
    bool operator!=(const Vector4& o) const { return !(*this == o); }

    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // Lengths of 1e-5 or less give zero() rather than a division by almost nothing, so the result
    // is not always of unit length.
    Vector4 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : zero();
    }
    static constexpr float Dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    // A t outside 0..1 extrapolates: from 0 to 10, t = 1.5 gives 15.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }
};

inline std::ostream& operator<<(std::ostream& os, const Vector4& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}

}  // namespace Engine
