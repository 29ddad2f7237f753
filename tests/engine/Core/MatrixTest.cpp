/*
 * Pins down the conventions of Matrix4x4: element layout, multiplication order, inversion and clip
 * space. Transforms are compared with the same result computed from vectors and quaternions alone,
 * so a matrix mistake cannot hide in its own expected value. Inverses are checked by multiplying
 * back to identity, and projections by sending known view-space points to the edges of the clip
 * volume. Two ExpectNear overloads do the tolerant comparisons.
 */
#include <gtest/gtest.h>

#include "engine/Core/Matrix4x4.h"

namespace {

using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector3;
using Engine::Vector4;

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol) << a << " vs " << b;
    EXPECT_NEAR(a.y, b.y, tol) << a << " vs " << b;
    EXPECT_NEAR(a.z, b.z, tol) << a << " vs " << b;
}

// Compares in storage order, so a reported element i is row i % 4, column i / 4; element 12 is the
// X translation.
void ExpectNear(const Matrix4x4& a, const Matrix4x4& b, float tol = 1e-4f) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], tol) << "element " << i << "\n" << a << "\nvs\n" << b;
}

// What a transform does to a point: scale, then rotate, then move.
Vector3 ApplyTRS(const Vector3& t, const Quaternion& r, const Vector3& s, const Vector3& p) {
    // Scale must come before rotation: with unequal factors, scaling after rotating would stretch
    // along different axes.
    return t + r * Vector3::Scale(s, p);
}

TEST(Matrix4x4, StorageIsColumnMajorWithTranslationInTheLastColumn) {
    Matrix4x4 m = Matrix4x4::Translate({1, 2, 3});
    // Column 3 starts at index 3 * 4 = 12. The accessors take row first, so m(0, 3) reads the same
    // element.
    EXPECT_EQ(m.Data()[12], 1.0f);
    EXPECT_EQ(m.Data()[13], 2.0f);
    EXPECT_EQ(m.Data()[14], 3.0f);
    EXPECT_EQ(m(0, 3), 1.0f);
    EXPECT_EQ(m.GetColumn(3).y, 2.0f);
    EXPECT_EQ(m.GetRow(2).w, 3.0f);
}

TEST(Matrix4x4, TRSMatchesTransformComposition) {
    const Vector3 t{3, -1, 7}, s{2, 0.5f, 3};
    const Quaternion r = Quaternion::Euler(20, 135, -40);
    const Matrix4x4 m = Matrix4x4::TRS(t, r, s);
    const Vector3 p{0.7f, -2, 1.5f};

    // Both point functions agree because a TRS has (0, 0, 0, 1) as its last row, so w stays 1.
    // Only projections need the divide in MultiplyPoint.
    ExpectNear(m.MultiplyPoint3x4(p), ApplyTRS(t, r, s, p));
    ExpectNear(m.MultiplyPoint(p), ApplyTRS(t, r, s, p));
    // Vectors ignore the translation. Directions do too, and come back with unit length although
    // the Z scale here is 3.
    ExpectNear(m.MultiplyVector(p), r * Vector3::Scale(s, p));
    ExpectNear(m.MultiplyDirection(Vector3::forward()), (r * Vector3::Scale(s, Vector3::forward())).Normalized());
    ExpectNear(m, Matrix4x4::Translate(t) * Matrix4x4::Rotate(r) * Matrix4x4::Scale(s));

    // Parent * child is the child's local-to-world, as a scene hierarchy composes.
    const Vector3 ct{0, 1, -2}, cs{1, 1, 2};
    const Quaternion cr = Quaternion::Euler(0, -30, 10);
    Matrix4x4 world = m * Matrix4x4::TRS(ct, cr, cs);
    // The child transform applies first and the parent second. Points are compared because unequal
    // parent scale under a rotated child can shear, which no single TRS describes.
    ExpectNear(world.MultiplyPoint3x4(p), ApplyTRS(t, r, s, ApplyTRS(ct, cr, cs, p)));

    // The parts come back out.
    ExpectNear(m.GetPosition(), t);
    ExpectNear(m.LossyScale(), s);
    // A quaternion and its negative are the same rotation, so the dot product may be near 1 or -1.
    EXPECT_GT(std::fabs(Quaternion::Dot(m.Rotation(), r)), 1.0f - 1e-5f);
    // Rotation and translation leave the determinant alone, so it is the product of the scales: 2
    // * 0.5 * 3 = 3.
    EXPECT_NEAR(m.Determinant(), s.x * s.y * s.z, 1e-4f);
}

TEST(Matrix4x4, InverseUndoesTheTransform) {
    const Matrix4x4 cases[] = {
        Matrix4x4::TRS({3, -1, 7}, Quaternion::Euler(20, 135, -40), {2, 0.5f, 3}),
        Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 90, 0), {1, 1, 1}),
        Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000),
        Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 50),
    };
    for (const Matrix4x4& m : cases) {
        Matrix4x4 inv;
        ASSERT_TRUE(m.TryInverse(inv)) << m;
        // Multiplying on both sides shows a true two-sided inverse. The tolerance is looser
        // because rounding builds up across the inversion and the product, with entries of very
        // different size in the projections.
        ExpectNear(m * inv, Matrix4x4::identity(), 1e-3f);
        ExpectNear(inv * m, Matrix4x4::identity(), 1e-3f);
        ExpectNear(m.Inverse(), inv);
    }
    // For a TRS the inverse maps world points back to local ones.
    Matrix4x4 m = cases[0];
    Vector3 p{1, 2, 3};
    ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
}

TEST(Matrix4x4, SingularMatrixIsReportedNotInverted) {
    // A zero Y scale flattens space onto a plane, so different points share one image and no
    // inverse exists.
    Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    Matrix4x4 out = Matrix4x4::identity();
    EXPECT_FALSE(flat.TryInverse(out));
    EXPECT_EQ(out, Matrix4x4::identity());  // untouched
    // Inverse has no success flag, so a singular input yields the zero matrix. Callers that must
    // tell failure apart use TryInverse.
    EXPECT_EQ(flat.Inverse(), Matrix4x4::zero());
    EXPECT_FLOAT_EQ(flat.Determinant(), 0.0f);
}

TEST(Matrix4x4, TransposeSwapsRowsAndColumns) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 3});
    Matrix4x4 t = m.Transpose();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(t(r, c), m(c, r));
    // Exact equality works because transposing only moves elements, without arithmetic.
    EXPECT_EQ(t.Transpose(), m);
    // A pure rotation's transpose is its inverse.
    Matrix4x4 rot = Matrix4x4::Rotate(Quaternion::Euler(10, 20, 30));
    ExpectNear(rot.Transpose() * rot, Matrix4x4::identity());
}

TEST(Matrix4x4, ProjectionsMapNearAndFarToClipDepthMinusOneAndOne) {
    // View space looks down +Z.
    Matrix4x4 p = Matrix4x4::Perspective(90, 2.0f, 1.0f, 100.0f);
    // MultiplyPoint divides by w, so these are final clip-volume coordinates: the near distance 1
    // lands on -1 and the far distance 100 on 1.
    ExpectNear(p.MultiplyPoint({0, 0, 1}), {0, 0, -1});
    ExpectNear(p.MultiplyPoint({0, 0, 100}), {0, 0, 1});
    // At distance 1 with a 90 degree vertical field, y = 1 is the top edge; aspect 2 puts x = 2 at the right edge.
    ExpectNear(p.MultiplyPoint({2, 1, 1}), {1, 1, -1});
    Vector4 clip = p * Vector4(0, 0, 5, 1);
    EXPECT_FLOAT_EQ(clip.w, 5.0f);  // perspective divide by view depth

    Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 0.5f, 50);
    // An orthographic box maps corner to corner: left, bottom, near goes to all -1 and right, top,
    // far to all 1, with no shrinking by depth.
    ExpectNear(o.MultiplyPoint({-4, -3, 0.5f}), {-1, -1, -1});
    ExpectNear(o.MultiplyPoint({4, 3, 50}), {1, 1, 1});
}

}  // namespace
