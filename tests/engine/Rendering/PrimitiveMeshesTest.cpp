/*
 * Checks generated meshes by their geometry instead of stored vertex lists: winding through cross
 * products of triangle edges, density through counts, and size through bounds, whose extents are
 * half the full size.
 */
#include <gtest/gtest.h>

#include "engine/Objects/Mesh.h"
#include "engine/Rendering/PrimitiveMeshes.h"

namespace Engine {
namespace {

// Every shape is convex and centred on the origin, so each triangle must face away from it and
// each vertex normal must point the way its triangles face.
void ExpectOutwardFacing(const Mesh& mesh) {
    const auto& v = mesh.Vertices();
    const auto& n = mesh.Normals();
    ASSERT_EQ(n.size(), v.size());
    const auto& t = mesh.Triangles();
    // Indices are read in threes. Swapping two corners of a triangle would reverse the cross
    // product and turn both dot products negative.
    for (size_t i = 0; i < t.size(); i += 3) {
        const Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        const Vector3 face = Vector3::Cross(b - a, c - a);
        const Vector3 centroid = (a + b + c) / 3.0f;
        EXPECT_GT(Vector3::Dot(face, centroid), 0) << mesh.GetName() << " triangle " << i / 3;
        EXPECT_GT(Vector3::Dot(face, n[t[i]]), 0) << mesh.GetName() << " triangle " << i / 3;
    }
}

TEST(PrimitiveMeshesTest, ShapesFaceOutwardWithTheirSize) {
    const auto box = PrimitiveMeshes::Box({2, 1, 4}, 3);
    ExpectOutwardFacing(*box);
    // Three segments give 4 x 4 vertices per side, and the six sides share none, which makes 96
    // vertices and 6 x 9 x 2 = 108 triangles.
    EXPECT_EQ(box->VertexCount(), 6 * 4 * 4);
    EXPECT_EQ(box->TriangleCount(), 6 * 3 * 3 * 2);
    EXPECT_EQ(box->GetBounds().extents, Vector3(1, 0.5f, 2));

    const auto cylinder = PrimitiveMeshes::Cylinder(0.3f, 0.2f, 16);
    ExpectOutwardFacing(*cylinder);
    // The axis runs along X: the width of 0.2 gives an extent of 0.1 there, while the radius of
    // 0.3 shows on Y.
    EXPECT_NEAR(cylinder->GetBounds().extents.x, 0.1f, 1e-6f);
    EXPECT_NEAR(cylinder->GetBounds().extents.y, 0.3f, 1e-6f);

    ExpectOutwardFacing(*PrimitiveMeshes::Sphere(1.5f, 12));
}

TEST(PrimitiveMeshesTest, PlaneFacesUp) {
    const auto plane = PrimitiveMeshes::Plane(10, 20, 2, 4);
    EXPECT_EQ(plane->VertexCount(), 3 * 5);
    const auto& v = plane->Vertices();
    const auto& t = plane->Triangles();
    // The sheet is flat, so the upward part of the cross product is tested directly instead of the
    // direction away from a centre.
    for (size_t i = 0; i < t.size(); i += 3)
        EXPECT_GT(Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).y, 0);
    EXPECT_EQ(plane->GetBounds().extents, Vector3(5, 0, 10));
}

}  // namespace
}  // namespace Engine
