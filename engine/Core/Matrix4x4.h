/*
 * Builds, combines, applies, inverts and takes apart 4x4 transforms as plain values with no shared
 * state. The static builders produce a matrix, operator* chains them, and the Multiply methods
 * then carry points, offsets or directions through the result. TryInverse gives the way back. The
 * readers near the end recover position, scale and rotation, and they rely on the column layout
 * that TRS writes, so a change to that layout must be made in both places.
 */
#pragma once

#include <cmath>
#include <ostream>

#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector3.h"
#include "engine/Core/Vector4.h"

namespace Engine {

// 4x4 float matrix for column vectors (p' = M * p): translation lives in the last column.
// Storage is column-major, m[column * 4 + row], which is what OpenGL uploads without transposing.
// Composition reads right to left: TRS(t, r, s) = Translate(t) * Rotate(r) * Scale(s), so a point is
// scaled, then rotated, then moved, the same order a Transform applies.
struct Matrix4x4 {
    // A default matrix is all zeros, not identity, so a builder that starts from it must set every
    // element it needs, m[15] included.
    float m[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }

    // Arguments are row then column, the reverse of the storage order: (0, 3) is m[12], the x
    // translation. Indices are not range-checked.
    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    const float* Data() const { return m; }

    // A column is four consecutive floats, while a row is picked up in steps of four. In a TRS
    // matrix columns 0 to 2 are the scaled axes and column 3 is the position.
    constexpr Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
    constexpr Vector4 GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
    constexpr void SetColumn(int c, const Vector4& v) { m[c * 4] = v.x; m[c * 4 + 1] = v.y; m[c * 4 + 2] = v.z; m[c * 4 + 3] = v.w; }
    constexpr void SetRow(int r, const Vector4& v) { m[r] = v.x; m[4 + r] = v.y; m[8 + r] = v.z; m[12 + r] = v.w; }

    // Column c of the product is this matrix applied to column c of b. The sums go into a separate
    // r because both operands are still being read, which keeps a = a * b correct.
    constexpr Matrix4x4 operator*(const Matrix4x4& b) const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c) {
            for (int row = 0; row < 4; ++row) {
                r.m[c * 4 + row] = m[row] * b.m[c * 4] + m[4 + row] * b.m[c * 4 + 1] +
                                   m[8 + row] * b.m[c * 4 + 2] + m[12 + row] * b.m[c * 4 + 3];
            }
        }
        return r;
    }
    // The w of the vector weights the last column: 1 adds the translation, 0 leaves it out.
    constexpr Vector4 operator*(const Vector4& v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
                m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
                m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
                m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
    }
    // The tolerance is absolute and per element, so it does not grow with large translations.
    // Equality is not transitive either: a may equal b and b equal c while a and c differ, which
    // rules it out as a basis for hashing or ordering.
    bool operator==(const Matrix4x4& o) const {
        for (int i = 0; i < 16; ++i) if (std::fabs(m[i] - o.m[i]) > 1e-5f) return false;
        return true;
    }
    bool operator!=(const Matrix4x4& o) const { return !(*this == o); }

    // Full projective transform of a point (divides by w; a w of 0 leaves the point undivided).
    Vector3 MultiplyPoint(const Vector3& p) const {
        Vector4 r = *this * Vector4(p, 1.0f);
        if (r.w == 0.0f) return {r.x, r.y, r.z};
        return Vector3{r.x, r.y, r.z} / r.w;
    }
    // Affine transform of a point: faster, correct for every TRS matrix.
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
        // The bottom row is never read, so the result is right only when that row is 0, 0, 0, 1. A
        // Perspective matrix needs MultiplyPoint and its divide by w.
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Rotation and scale only, no translation (offsets, velocities).
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        // Surface normals under uneven scale need the inverse transpose instead; this product
        // would tilt them off the surface.
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z,
                m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }
    // MultiplyVector brought back to unit length: a direction keeps its length whatever the scale.
    Vector3 MultiplyDirection(const Vector3& d) const { return MultiplyVector(d).Normalized(); }

    constexpr Matrix4x4 Transpose() const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) r.m[row * 4 + c] = m[c * 4 + row];
        return r;
    }

    // Expands along the first column, m[0] to m[3]. The alternating signs are already inside the
    // cofactor helpers, so the terms are simply added.
    float Determinant() const {
        float c0 = Cofactor0();
        float c1 = Cofactor1();
        float c2 = Cofactor2();
        float c3 = Cofactor3();
        return m[0] * c0 + m[1] * c1 + m[2] * c2 + m[3] * c3;
    }

    // General inverse by cofactors. False (result untouched) for a singular matrix, so a caller can
    // tell a degenerate transform from a real one.
    bool TryInverse(Matrix4x4& result) const {
        // Everything is computed into a local and copied out only on success, which keeps result
        // untouched on failure and lets a caller pass the same matrix as source and result.
        Matrix4x4 inv;
        const float* a = m;
        // These sixteen lines fill the adjugate, the transposed matrix of cofactors, which becomes
        // the inverse once divided by the determinant.
        inv.m[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
        inv.m[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
        inv.m[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
        inv.m[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
        inv.m[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
        inv.m[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
        inv.m[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
        inv.m[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
        inv.m[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
        inv.m[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
        inv.m[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
        inv.m[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
        inv.m[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
        inv.m[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
        inv.m[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
        inv.m[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
        // The first row of the adjugate holds the cofactors of the first column, so the
        // determinant costs only four more products.
        float det = a[0] * inv.m[0] + a[1] * inv.m[4] + a[2] * inv.m[8] + a[3] * inv.m[12];
        // The limit is absolute, and a uniform scale s has determinant s cubed: 1e-9 gives 1e-27
        // and passes, 1e-11 gives 1e-33 and counts as singular. The finite test also turns away
        // NaN and overflowed input.
        if (!std::isfinite(det) || std::fabs(det) < 1e-30f) return false;
        float invDet = 1.0f / det;
        for (float& v : inv.m) v *= invDet;
        result = inv;
        return true;
    }
    // The zero matrix when singular (use TryInverse to tell).
    Matrix4x4 Inverse() const {
        Matrix4x4 r;
        return TryInverse(r) ? r : zero();
    }

    static constexpr Matrix4x4 Translate(const Vector3& t) {
        Matrix4x4 r = identity();
        r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z;
        return r;
    }
    static constexpr Matrix4x4 Scale(const Vector3& s) {
        Matrix4x4 r;
        // m[15] must be 1, or transformed points would lose their w and later translations would
        // have no effect.
        r.m[0] = s.x; r.m[5] = s.y; r.m[10] = s.z; r.m[15] = 1.0f;
        return r;
    }
    static Matrix4x4 Rotate(const Quaternion& q) { return TRS(Vector3::zero(), q, Vector3::one()); }
    // Writes the product of the three transforms directly instead of multiplying matrices: each of
    // the first three columns is a rotated axis times its scale. The quaternion must have unit
    // length, otherwise the columns are no longer a pure rotation. For 90 degrees about Z, z and w
    // are both about 0.7071, so zz and wz are 1 and the first column is (0, 1, 0): X turns into Y.
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
        float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
        float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
        float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
        float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
        Matrix4x4 r;
        r.m[0] = (1 - (yy + zz)) * s.x; r.m[1] = (xy + wz) * s.x;       r.m[2] = (xz - wy) * s.x;
        r.m[4] = (xy - wz) * s.y;       r.m[5] = (1 - (xx + zz)) * s.y; r.m[6] = (yz + wx) * s.y;
        r.m[8] = (xz + wy) * s.z;       r.m[9] = (yz - wx) * s.z;       r.m[10] = (1 - (xx + yy)) * s.z;
        r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z; r.m[15] = 1.0f;
        return r;
    }

    // Camera projections for a view space looking down +Z (our left-handed render space), into
    // OpenGL clip space: depth -1 at the near plane, +1 at the far plane. fovY in degrees; the
    // distances in metres, positive.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
        // Cotangent of half the vertical angle, converted to radians: 90 degrees gives f = 1. The
        // angle must lie strictly between 0 and 180, aspect must not be 0, and the two distances
        // must differ.
        float f = 1.0f / std::tan(fovYDegrees * 0.5f * 0.0174532925f);
        Matrix4x4 r;
        r(0, 0) = f / aspect;
        r(1, 1) = f;
        // With near 1 and far 3 this is 2 and the next term is -3. A point at z = 1 gives -1 over
        // w 1, so -1; at z = 3 it gives 3 over w 3, so +1.
        r(2, 2) = (zFar + zNear) / (zFar - zNear);
        r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
        // Copies view-space z into w, so the later divide shrinks distant points. It relies on
        // r(3, 3) still being 0 from the default matrix.
        r(3, 2) = 1.0f;
        return r;
    }
    static constexpr Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
        Matrix4x4 r = identity();
        // Each axis is scaled and shifted so its range lands on -1 to 1: left 0 and right 10 give
        // 0.2 and an offset of -1, sending 0 to -1 and 10 to 1. The two bounds of a pair must
        // differ. The bottom row stays that of identity, so no divide by w is needed.
        r(0, 0) = 2.0f / (right - left);
        r(1, 1) = 2.0f / (top - bottom);
        r(2, 2) = 2.0f / (zFar - zNear);
        r(0, 3) = -(right + left) / (right - left);
        r(1, 3) = -(top + bottom) / (top - bottom);
        r(2, 3) = -(zFar + zNear) / (zFar - zNear);
        return r;
    }

    // Parts of a TRS matrix.
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // Column lengths cannot be negative, so a mirrored scale of -2 reads back as 2.
    Vector3 LossyScale() const {
        return {Vector3{m[0], m[1], m[2]}.Magnitude(), Vector3{m[4], m[5], m[6]}.Magnitude(),
                Vector3{m[8], m[9], m[10]}.Magnitude()};
    }
    // Uses only the Z and Y columns. A negative scale.x therefore leaves no trace here, while a
    // negative scale on Y or Z passes on a reversed axis and changes the rotation found.
    Quaternion Rotation() const { return Quaternion::LookRotation({m[8], m[9], m[10]}, {m[4], m[5], m[6]}); }
    bool IsIdentity() const { return *this == identity(); }

private:
    // Signed cofactors of m[0] to m[3], used by Determinant; the minus in front of the second and
    // fourth is part of the cofactor. They match inv.m[0], [4], [8] and [12] in TryInverse, so the
    // two must stay in step.
    float Cofactor0() const { return m[5] * (m[10] * m[15] - m[11] * m[14]) - m[9] * (m[6] * m[15] - m[7] * m[14]) + m[13] * (m[6] * m[11] - m[7] * m[10]); }
    float Cofactor1() const { return -(m[4] * (m[10] * m[15] - m[11] * m[14]) - m[8] * (m[6] * m[15] - m[7] * m[14]) + m[12] * (m[6] * m[11] - m[7] * m[10])); }
    float Cofactor2() const { return m[4] * (m[9] * m[15] - m[11] * m[13]) - m[8] * (m[5] * m[15] - m[7] * m[13]) + m[12] * (m[5] * m[11] - m[7] * m[9]); }
    float Cofactor3() const { return -(m[4] * (m[9] * m[14] - m[10] * m[13]) - m[8] * (m[5] * m[14] - m[6] * m[13]) + m[12] * (m[5] * m[10] - m[6] * m[9])); }
};

// Prints row by row although storage is by column, so the translation shows at the end of the
// first three lines. No newline follows the closing bracket.
inline std::ostream& operator<<(std::ostream& os, const Matrix4x4& a) {
    for (int r = 0; r < 4; ++r) {
        os << (r == 0 ? "[" : " ");
        for (int c = 0; c < 4; ++c) os << a(r, c) << (c < 3 ? ", " : "");
        os << (r == 3 ? "]" : ";\n");
    }
    return os;
}

}  // namespace Engine
