/*
 * Provides two-component float arithmetic, plus the length, angle and interpolation helpers built
 * on it. Operators and helpers return new values; only the compound assignments, Normalize and the
 * mutable index operator change a vector in place. Length checks guard the helpers that divide by
 * a length, while the plain division operators have no such guard. Conversions to and from Vector3
 * are explicit, so a dimension is not dropped or added by accident.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/Core/Vector3.h"

namespace Engine {

// 2D vector (screen, UI and input space: +X right, +Y up). Inline for the same reasons as Vector3.
struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Drops z, as screen and UI code expects when handed a 3D point.
    explicit constexpr Vector2(const Vector3& v) : x(v.x), y(v.y) {}
    explicit constexpr operator Vector3() const { return {x, y, 0.0f}; }

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 right() { return {1, 0}; }
    static constexpr Vector2 left() { return {-1, 0}; }

    // There is no bounds check: every index other than 0 selects y.
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Dividing by zero gives infinities or NaN.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
    friend constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }

    // Approximate, like Vector3.
    bool operator==(const Vector2& o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
    // Shares the tolerance of ==, so vectors less than about 1e-5 apart do not count as different.
    bool operator!=(const Vector2& o) const { return !(*this == o); }

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const {
        float m = Magnitude();
        // Vectors of length 1e-5 or less become exactly zero, so callers can test the result for
        // "no direction".
        return m > 1e-5f ? *this / m : zero();
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    // A t outside [0, 1] extrapolates: t = 2 lands as far beyond b as b is from a.
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
    static Vector2 Min(const Vector2& a, const Vector2& b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
    static Vector2 Max(const Vector2& a, const Vector2& b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.Magnitude();
        // Returning target itself avoids overshoot and rounding drift. The zero test still matters
        // when maxDelta is negative, where d / m would divide by zero.
        if (m <= maxDelta || m == 0.0f) return target;
        // From (0, 0) towards (3, 4) with maxDelta 1, m is 5 and the result is (0.6, 0.8).
        return current + d / m * maxDelta;
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        float sq = v.SqrMagnitude();
        // Comparing squares saves the square root for vectors already short enough. (6, 8) limited
        // to 5 becomes (3, 4).
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    // A quarter turn counter-clockwise: +X becomes +Y.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // The normal must be unit length, or the reflection is scaled wrongly. (1, -1) against (0, 1)
    // gives (1, 1).
    static Vector2 Reflect(const Vector2& dir, const Vector2& normal) { return dir - normal * (2.0f * Dot(dir, normal)); }
    // Unsigned angle in degrees, [0, 180].
    static float Angle(const Vector2& from, const Vector2& to) {
        float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        // A zero-length input has no angle, so 0 is returned instead of dividing by zero.
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine just past 1, where acos returns NaN.
        float c = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
        return std::acos(c) * 57.29578f;
    }
    // Degrees, positive counter-clockwise (from +X towards +Y).
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        float a = Angle(from, to);
        // The 2D cross product supplies the sign: +X to +Y gives 1, hence +90. Opposite vectors
        // give 0 and report +180.
        return from.x * to.y - from.y * to.x < 0.0f ? -a : a;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Vector2& v) {
    return os << "(" << v.x << ", " << v.y << ")";
}

}  // namespace Engine
