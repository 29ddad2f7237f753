/*
 * Provides three-component float arithmetic and the geometric helpers built on it: lengths,
 * products, projections, angles and interpolation. Dot, Cross and SqrMagnitude are the base;
 * projection, reflection and angle code is composed from them. Helpers return new values, and
 * those that divide by a length first handle the near-zero case, while operator/ does not. Several
 * operations exist both as a member and as a static function, with the static one forwarding to
 * the member.
 */
#pragma once

#include <cmath>
#include <algorithm>
#include <ostream>

namespace Engine {

// Y up, +Z forward, +X right. Plain value type; every operation is inline because vector math
// sits on every hot path (physics, damage, cameras).
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    // Unchecked: any index other than 0 or 1 selects z.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    friend constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

    // Equality is approximate, as game code compares positions that went through float math.
    bool operator==(const Vector3& o) const { return SqrMagnitude(*this - o) < 1e-10f; }
    // Follows the approximate ==. That equality is not transitive, so it does not suit keys or
    // exact change detection.
    bool operator!=(const Vector3& o) const { return !(*this == o); }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Enough for comparing lengths, without the square root; compare it with a squared limit.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const {
        float m = Magnitude();
        // Too short a vector yields an exact zero rather than noise scaled up to unit length.
        // Quaternion's AngleAxis and LookRotation test for that zero.
        return m > 1e-5f ? *this / m : zero();
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping the arguments negates the result. Cross(up(), forward()) is
    // right(), the order LookRotation uses to get its right-hand axis.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Magnitude(const Vector3& v) { return v.Magnitude(); }
    static constexpr float SqrMagnitude(const Vector3& v) { return v.SqrMagnitude(); }
    static Vector3 Normalize(const Vector3& v) { return v.Normalized(); }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        // Clamping keeps the result between a and b; use LerpUnclamped to go beyond them.
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    static Vector3 Min(const Vector3& a, const Vector3& b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
    static Vector3 Max(const Vector3& a, const Vector3& b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.Magnitude();
        // Within reach the exact target is returned, so repeated steps settle on it instead of
        // oscillating. The zero test protects the division when maxDelta is negative.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        float sq = v.SqrMagnitude();
        // Only vectors over the limit are rescaled; shorter ones come back untouched. (0, 6, 8)
        // limited to 5 becomes (0, 3, 4).
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        float sq = onNormal.SqrMagnitude();
        // A near-zero onNormal defines no line to project on, so the projection is zero, and
        // ProjectOnPlane then returns v unchanged.
        if (sq < 1e-12f) return zero();
        // Dividing by the squared length means onNormal need not be unit length. Projecting (2, 3,
        // 0) on (0, 2, 0) gives 6 / 4 = 1.5, hence (0, 3, 0).
        return onNormal * (Dot(v, onNormal) / sq);
    }
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }
    // Removes the component along normal twice, which mirrors dir only if normal is unit length.
    static Vector3 Reflect(const Vector3& dir, const Vector3& normal) { return dir - normal * (2.0f * Dot(dir, normal)); }
    // Unsigned angle in degrees, [0, 180].
    static float Angle(const Vector3& from, const Vector3& to) {
        // Takes one square root of the product instead of one for each length.
        float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Keeps a cosine that rounding pushed outside [-1, 1] from turning acos into NaN.
        float c = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
        return std::acos(c) * 57.29578f;
    }
    // Angle in degrees from `from` to `to`, positive when the turn is clockwise seen from the tip of
    // `axis` looking down (with Y up: positive turns +Z towards +X).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        float a = Angle(from, to);
        // The axis decides only the sign; the size is the full 3D angle, not one measured in the
        // plane across axis. From +Z to +X about +Y the cross product is +Y, so s is 1 and the
        // result +90; swapping from and to gives -90.
        float s = Dot(axis, Cross(from, to));
        // When s is 0, as for opposite vectors or an axis perpendicular to the cross product, the
        // angle stays positive.
        return s < 0 ? -a : a;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

}  // namespace Engine
