#include <gtest/gtest.h>

#include <memory>

#include "PhysicsFixtures.h"
#include "engine/Core/Log.h"
#include "engine/Objects/Mesh.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Rendering/PrimitiveMeshes.h"
#include "engine/Testing/LogCapture.h"

using namespace PhysicsTest;

TEST(MeshCollider, RebuildsWhenTheMeshIsAssignedAgain) {
    Engine::Testing::Harness h;
    auto* o = Engine::SceneObject::Create("Floor");
    auto* mc = o->AddComponent<Engine::MeshCollider>();
    auto mesh = Engine::PrimitiveMeshes::Plane(2, 2);  // 2 x 2 m at height 0, facing up
    mc->SetSharedMesh(mesh);
    Engine::RaycastHit hit;
    ASSERT_TRUE(Engine::Physics::Raycast({0.2f, 5, 0.2f}, {0, -1, 0}, hit, 10.0f));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_GE(hit.triangleIndex, 0);
    // Seen from below the quad has no face.
    EXPECT_FALSE(Engine::Physics::Raycast({0.2f, -5, 0.2f}, {0, 1, 0}, 10.0f));

    // Deform the vertices (as damage does); the collider only follows once the mesh is assigned.
    auto verts = mesh->Vertices();
    for (auto& v : verts) v.y = 1.0f;
    mesh->SetVertices(verts);
    ASSERT_TRUE(Engine::Physics::Raycast({0.2f, 5, 0.2f}, {0, -1, 0}, hit, 10.0f));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    mc->SetSharedMesh(nullptr);
    mc->SetSharedMesh(mesh);
    ASSERT_TRUE(Engine::Physics::Raycast({0.2f, 5, 0.2f}, {0, -1, 0}, hit, 10.0f));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
}
