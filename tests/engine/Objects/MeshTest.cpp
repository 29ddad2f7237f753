#include <gtest/gtest.h>

#include <memory>

#include "engine/Core/Vector3.h"
#include "engine/Objects/Mesh.h"
#include "engine/Testing/LogCapture.h"

using Engine::Vector3;

namespace {
// A 2 x 2 m square in the XZ plane at height y, facing up.
std::shared_ptr<Engine::Mesh> Quad(float y) {
    auto m = std::make_shared<Engine::Mesh>("Quad");
    m->SetVertices({{-1, y, -1}, {-1, y, 1}, {1, y, 1}, {1, y, -1}});
    m->SetTriangles({0, 1, 2, 0, 2, 3});
    return m;
}
}  // namespace

TEST(Mesh, NormalsBoundsAndClone) {
    auto m = Quad(0.5f);
    m->RecalculateNormals();
    m->RecalculateBounds();
    ASSERT_EQ(m->Normals().size(), 4u);
    for (const Vector3& n : m->Normals()) EXPECT_NEAR(n.y, 1.0f, 1e-6f);
    EXPECT_EQ(m->GetBounds().center, Vector3(0, 0.5f, 0));
    EXPECT_EQ(m->GetBounds().extents, Vector3(1, 0, 1));

    auto copy = m->Clone();
    auto verts = copy->Vertices();
    verts[0].y = 3.0f;
    copy->SetVertices(verts);
    EXPECT_EQ(m->Vertices()[0].y, 0.5f);  // the original is untouched
    EXPECT_EQ(copy->Normals().size(), 4u);  // same count keeps the normals

    Engine::Testing::LogCapture log;
    EXPECT_FALSE(m->SetTriangles({0, 1, 7}));
    EXPECT_FALSE(m->SetTriangles({0, 1}));
    EXPECT_EQ(m->TriangleCount(), 2);
}
