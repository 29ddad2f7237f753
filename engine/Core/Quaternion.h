/*
 * Represents 3D rotations as four floats, with x, y, z as the vector part and w as the scalar
 * part. Builders turn an axis and angle, Euler angles, a look direction or a pair of directions
 * into a rotation; operator* then chains rotations or applies one to a vector. The formulas assume
 * unit length, so builders whose arithmetic can leave it finish with Normalized. Because q and -q
 * are the same rotation, comparison and interpolation code deals with the sign of Dot.
 */
#pragma once

#include "engine/Core/Vector3.h"

namespace Engine {

// Unit quaternion with the standard formulas: a positive angle about +Y turns +Z towards +X.
// Angles at this API are degrees.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    // Stores the components unchanged; a caller with values that are not unit length must call
    // Normalized itself.
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    // The right operand acts first: (a * b) * v equals a * (b * v).
    constexpr Quaternion operator*(const Quaternion& b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y,
                w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w,
                w * b.w - x * b.x - y * b.y - z * b.z};
    }
    constexpr Vector3 operator*(const Vector3& v) const {
        // v' = v + 2w (u x v) + 2 u x (u x v), with u the vector part.
        Vector3 u{x, y, z};
        // The factor 2 sits in t, so both terms below share it. For 90 degrees about +Y and v =
        // +Z, t is (1.414, 0, 0), t * w adds +X, Cross(u, t) cancels +Z, and the result is +X.
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // The absolute value makes q equal to -q. The tolerance accepts unit rotations up to about
    // 0.16 degrees apart.
    bool operator==(const Quaternion& o) const { return std::fabs(Dot(*this, o)) > 1.0f - 1e-6f; }
    bool operator!=(const Quaternion& o) const { return !(*this == o); }

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The conjugate, which is the inverse only at unit length.
    static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    Quaternion Normalized() const {
        float m = std::sqrt(Dot(*this, *this));
        // A near-zero quaternion has no usable direction, and dividing by m would blow up.
        if (m < 1e-12f) return identity();
        return {x / m, y / m, z / m, w / m};
    }
    static Quaternion Normalize(const Quaternion& q) { return q.Normalized(); }

    static Quaternion AngleAxis(float angleDegrees, const Vector3& axis) {
        Vector3 n = axis.Normalized();
        // Normalized returns an exact zero for a too-short axis, so comparing with 0 is reliable
        // here.
        if (n.SqrMagnitude() == 0.0f) return identity();
        // Converts to radians and halves, since a quaternion stores the half angle: 90 degrees
        // gives h = 0.785.
        float h = angleDegrees * 0.0174532925f * 0.5f;
        float s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    // z about Z, then x about X, then y about Y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        // EulerAngles decomposes exactly this product order, so the two must change together.
        return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) * AngleAxis(zDeg, Vector3::forward());
    }
    static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }

    // Each component in [0, 360).
    Vector3 EulerAngles() const {
        Quaternion q = Normalized();
        // Rotation matrix entries used by the Y-X-Z decomposition.
        float r00 = 1 - 2 * (q.y * q.y + q.z * q.z);
        float r02 = 2 * (q.x * q.z + q.w * q.y);
        float r10 = 2 * (q.x * q.y + q.w * q.z);
        float r11 = 1 - 2 * (q.x * q.x + q.z * q.z);
        // In this order r12 is -sin(x), while r02, r22, r10 and r11 each carry a factor cos(x)
        // that cancels inside atan2.
        float r12 = 2 * (q.y * q.z - q.w * q.x);
        float r20 = 2 * (q.x * q.z - q.w * q.y);
        float r22 = 1 - 2 * (q.x * q.x + q.y * q.y);
        constexpr float toDeg = 57.2957795f;
        float ex, ey, ez;
        // cos(x) read from the entries that carry it, not from 1 - r12^2, which loses it to rounding
        // near the lock. Only when it is really gone are y and z merged (into y, with z = 0).
        float cosX = std::sqrt(r02 * r02 + r22 * r22);
        if (cosX > 1e-4f) {
            // cosX is not negative, so x lands in [-90, 90] before wrapping. Euler(120, 0, 0)
            // therefore reads back as about (60, 180, 180), the same rotation in other numbers.
            ex = std::atan2(-r12, cosX);
            ey = std::atan2(r02, r22);
            ez = std::atan2(r10, r11);
        } else {
            ex = r12 < 0 ? 1.5707963f : -1.5707963f;
            // With z taken as 0, r00 is cos(y) and r20 is -sin(y).
            ey = std::atan2(-r20, r00);
            ez = 0;
        }
        auto wrap = [](float d) {
            d = std::fmod(d, 360.0f);
            if (d < 0) d += 360.0f;
            // A tiny negative angle plus 360 can round to exactly 360, which must become 0 to stay
            // in range.
            return d >= 360.0f ? 0.0f : d;
        };
        return {wrap(ex * toDeg), wrap(ey * toDeg), wrap(ez * toDeg)};
    }

    // Rotation whose +Z looks along `forward` with +Y as close to `up` as possible.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up()) {
        Vector3 f = forward.Normalized();
        if (f.SqrMagnitude() == 0.0f) return identity();
        Vector3 r = Vector3::Cross(up, f);
        // The cross product vanishes when up is zero or parallel to f. The substitute is +X unless
        // f itself lies mostly along X, so it cannot be parallel too.
        if (r.SqrMagnitude() < 1e-12f) r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::right() : Vector3::forward(), f);
        r = r.Normalized();
        // Already unit length, because f and r are perpendicular unit vectors.
        Vector3 u = Vector3::Cross(f, r);
        // Columns r, u, f form the rotation matrix.
        float m00 = r.x, m01 = u.x, m02 = f.x;
        float m10 = r.y, m11 = u.y, m12 = f.y;
        float m20 = r.z, m21 = u.z, m22 = f.z;
        float trace = m00 + m11 + m22;
        Quaternion q;
        // Each branch solves first for a component that is safely large, so s is never near zero.
        // Looking along -Z gives a trace of -1 and m11 = 1, so the y branch runs with s = 4 and
        // yields (0, 1, 0, 0), a half turn about Y.
        if (trace > 0) {
            float s = std::sqrt(trace + 1.0f) * 2;
            q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
        } else if (m00 > m11 && m00 > m22) {
            float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
            q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
        } else if (m11 > m22) {
            float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
            q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
        } else {
            float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
            q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
        }
        return q.Normalized();
    }

    // The cross product and 1 + d are in the ratio of the half angle's sine and cosine, so
    // normalising is enough. From +Z to +X gives (0, 1, 0, 1), which is 90 degrees about +Y. A
    // zero vector on either side ends in identity.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
        Vector3 a = from.Normalized(), b = to.Normalized();
        float d = Vector3::Dot(a, b);
        if (d > 1.0f - 1e-7f) return identity();
        // For opposite directions both the cross product and 1 + d vanish, so a half turn about
        // some perpendicular axis is used; the second choice covers a lying along X.
        if (d < -1.0f + 1e-7f) {
            Vector3 axis = Vector3::Cross(Vector3::right(), a);
            if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
            return AngleAxis(180.0f, axis);
        }
        Vector3 c = Vector3::Cross(a, b);
        return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
    }

    // Angle in degrees between two rotations, [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b) {
        // The absolute value measures the shorter way round, and the cap keeps rounding from
        // handing acos a value above 1.
        float d = std::min(std::fabs(Dot(a, b)), 1.0f);
        return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * 57.2957795f;
    }
    static Quaternion SlerpUnclamped(const Quaternion& a, Quaternion b, float t) {
        float d = Dot(a, b);
        // Flipping b keeps its rotation but makes the blend take the shorter arc.
        if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
        // Nearly equal rotations would divide by a sine close to zero, so they blend linearly.
        if (d > 0.9995f) {
            return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.Normalized();
        }
        float th = std::acos(d);
        float s = std::sin(th);
        float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }
    // Blends along the chord and renormalises, which is cheaper than Slerp but does not turn at a
    // constant rate.
    static Quaternion Lerp(const Quaternion& a, Quaternion b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.Normalized();
    }
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
        float angle = Angle(from, to);
        // Angle returns an exact 0 for nearly equal rotations, which avoids the division below.
        if (angle == 0.0f) return to;
        // With 90 degrees to go and maxDegrees 30, t is 1/3. A negative maxDegrees gives a
        // negative t and turns away from `to`.
        return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
    }
    // Angle (degrees) and unit axis of this rotation.
    void ToAngleAxis(float& angleDegrees, Vector3& axis) const {
        Quaternion q = Normalized();
        // Picking the sign with w >= 0 keeps the reported angle within [0, 180].
        if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
        float s = std::sqrt(std::max(0.0f, 1.0f - q.w * q.w));
        angleDegrees = 2.0f * std::acos(std::clamp(q.w, -1.0f, 1.0f)) * 57.2957795f;
        // Without a rotation the axis is undefined, so +X stands in.
        axis = s < 1e-6f ? Vector3::right() : Vector3{q.x / s, q.y / s, q.z / s};
    }
};

inline std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

}  // namespace Engine
