/*
 * Compares normals updated only around a dent with a full recalculation of the same mesh. Prepare
 * is called once for a mesh's shape, and Update then takes the indices of the vertices that moved.
 * A mesh that does not match the prepared shape has to be recalculated whole.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Objects/Mesh.h"
#include "engine/Rendering/PrimitiveMeshes.h"
#include "orvik/GamePlay/Damage/MeshDent.h"
#include "orvik/GamePlay/Damage/MeshNormals.h"

namespace {

using Engine::Vector3;

// Dents `mesh` around `point` and returns the indices of the moved vertices.
std::vector<int> Dent(Engine::Mesh& mesh, const Vector3& point) {
    // Works on a copy of the vertices and writes it back, leaving the normals stale for Update to
    // repair.
    std::vector<Vector3> verts = mesh.Vertices();
    Orvik::MeshDent::Settings s;
    s.point = point;
    s.sqrRadius = 0.3f * 0.3f;
    s.push = {0.05f, -0.1f, 0.02f};
    std::vector<int> moved;
    Orvik::MeshDent::Apply(verts, s, &moved);
    mesh.SetVertices(std::move(verts));
    return moved;
}

TEST(MeshNormals, UpdatingAroundADentGivesTheFullRecalculationExactly) {
    auto mesh = Engine::PrimitiveMeshes::Sphere(1.0f, 24);
    Orvik::MeshNormals normals;
    normals.Prepare(*mesh);
    // The dents pile up on one mesh, so an error left by one update would carry into the next.
    for (const Vector3& at : {Vector3{0, 1, 0}, Vector3{0.7f, 0.7f, 0}, Vector3{0, 0.9f, 0.3f}}) {
        const std::vector<int> moved = Dent(*mesh, at);
        ASSERT_FALSE(moved.empty());
        normals.Update(*mesh, moved);
        auto full = mesh->Clone();
        full->RecalculateNormals();
        ASSERT_EQ(mesh->Normals().size(), full->Normals().size());
        for (size_t i = 0; i < full->Normals().size(); ++i) {
            // Compared exactly, without a tolerance.
            ASSERT_EQ(mesh->Normals()[i].x, full->Normals()[i].x) << "vertex " << i;
            ASSERT_EQ(mesh->Normals()[i].y, full->Normals()[i].y) << "vertex " << i;
            ASSERT_EQ(mesh->Normals()[i].z, full->Normals()[i].z) << "vertex " << i;
        }
    }
}

TEST(MeshNormals, AMeshOfAnotherShapeIsRecalculatedWhole) {
    auto box = Engine::PrimitiveMeshes::Box({1, 1, 1}, 2);
    Orvik::MeshNormals normals;
    normals.Prepare(*box);
    auto sphere = Engine::PrimitiveMeshes::Sphere(1.0f, 8);
    // Zeroed normals make sure that an update which does nothing cannot pass.
    sphere->SetNormals(std::vector<Vector3>(sphere->Vertices().size(), Vector3{}));
    // No vertex is reported as moved, so only the mismatch with the prepared box can cause the
    // recalculation.
    normals.Update(*sphere, {});
    auto full = sphere->Clone();
    full->RecalculateNormals();
    EXPECT_EQ(sphere->Normals(), full->Normals());
}

}  // namespace
