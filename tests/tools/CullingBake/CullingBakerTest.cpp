#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/LODGroup.h"
#include "engine/Rendering/Light.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/PrimitiveMeshes.h"
#include "engine/Testing/Harness.h"
#include "korvanta/CustomCulling/CullingArea.h"
#include "korvanta/CustomCulling/CullingBakeSO.h"
#include "korvanta/CustomCulling/SceneCuller.h"
#include "tools/CullingBake/CullingBaker.h"

namespace {

using Engine::Vector3;

Engine::MeshRenderer* Shape(Engine::Transform* parent, const std::string& name, const Vector3& centre, const Vector3& size,
                            bool solid, const std::string& shader = "Lit") {
    auto* o = Engine::SceneObject::Create(name, parent);
    o->GetTransform()->SetPosition(centre);
    o->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::PrimitiveMeshes::Box(size));
    auto material = std::make_shared<Engine::Material>(name, Engine::Color::white());
    material->shader = shader;
    auto* r = o->AddComponent<Engine::MeshRenderer>();
    r->SetSharedMaterials({material});
    if (solid) o->AddComponent<Engine::BoxCollider>()->SetSize(size);
    return r;
}

bool Lists(const std::vector<std::string>& paths, const std::string& path) {
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

// Two 10 m cells side by side (x -10..0 and 0..10, z -10..0, up to 4 m) before a 6 m wall at
// z = 2 with a doorway at x 3..7, and a second wall at z = 20 without one. The sun shines from
// behind the walls, low enough to throw a 6.5 m pole's shadow 13 m towards the cells.
class Yard : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Transform* world = Engine::SceneObject::Create("World")->GetTransform();
        Shape(world, "Ground", {0, -0.5f, 0}, {80, 1, 80}, true);
        Shape(world, "Wall West", {-11.5f, 3, 2}, {29, 6, 0.4f}, true);
        Shape(world, "Wall East", {13.5f, 3, 2}, {13, 6, 0.4f}, true);
        Shape(world, "Far Wall", {0, 3, 20}, {60, 6, 0.4f}, true);
        auto* sun = Engine::SceneObject::Create("Sun");
        sun->GetTransform()->SetRotation(Engine::Quaternion::LookRotation(Vector3(0, -1, -2).Normalized(), Vector3::up()));
        auto* light = sun->AddComponent<Engine::Light>();
        light->type = Engine::LightType::Directional;
        light->shadows = true;

        props = Engine::SceneObject::Create("Props")->GetTransform();
        Shape(props, "In Front", {-5, 0.5f, -15}, {1, 1, 1}, false);
        Shape(props, "Behind West", {-8, 0.5f, 10}, {1, 1, 1}, false);  // through the doorway only from the east cell
        Shape(props, "Beyond", {0, 0.5f, 25}, {1, 1, 1}, false);        // behind the far wall: seen from no cell
        Shape(props, "Pole", {-18, 3.25f, 4}, {0.3f, 6.5f, 0.3f}, false);
        Shape(props, "Shadowless Pole", {-16, 3.25f, 4}, {0.3f, 6.5f, 0.3f}, false)->castShadows = false;
        Shape(props, "Glowing", {-9, 0.5f, 10}, {1, 1, 1}, false, "Glow");
        Shape(props, "Cart", {-8, 0.5f, 12}, {1, 1, 1}, true)->GetSceneObject()->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        // One statue at two levels of detail: the far level stands in front of the cells.
        auto* statue = Engine::SceneObject::Create("Statue", props)->AddComponent<Engine::LODGroup>();
        statue->lods = {{0.5f, {Shape(statue->GetTransform(), "High", {-7, 0.5f, 10}, {1, 1, 1}, false)}},
                        {0.1f, {Shape(statue->GetTransform(), "Low", {-3, 0.5f, -14}, {1, 1, 1}, false)}}};

        auto* cells = Engine::SceneObject::Create("Cells");
        cells->GetTransform()->SetPosition({-10, 0, -10});
        area = cells->AddComponent<Korvanta::CullingArea>();
        area->Size = {20, 4, 10};
        area->divisionSize = {10, 4};
        culler = Engine::SceneObject::Create("Culling")->AddComponent<Korvanta::SceneCuller>();
        culler->cullingAreas = {Engine::Ref<Korvanta::CullingArea>(area)};
        options.excludedShaders = {"Glow"};
    }

    Engine::Testing::Harness harness;
    Engine::Transform* props = nullptr;
    Korvanta::CullingArea* area = nullptr;
    Korvanta::SceneCuller* culler = nullptr;
    Tools::CullingBakeOptions options;
};

TEST_F(Yard, ACellHidesWhatNoRayFromItReaches) {
    Tools::CullingBaker baker(options);
    Korvanta::CullingBakeSO bake;
    std::string error;
    ASSERT_TRUE(baker.Bake(*culler, bake, error)) << error;

    // Only the box that one cell sees and the other does not is culled by cell.
    ASSERT_EQ(bake.renderers, std::vector<std::string>{"Props/Behind West"});
    ASSERT_EQ(bake.areas.size(), 1u);
    EXPECT_EQ(bake.areas[0].maxSize, Engine::Vector3Int(2, 1, 1));
    ASSERT_EQ(bake.areas[0].visibleSets.size(), 2u);
    EXPECT_EQ((*bake.areas[0].visibleSets[0])[0], 1) << "hidden from the west cell by the wall";
    EXPECT_EQ((*bake.areas[0].visibleSets[1])[0], 0) << "seen from the east cell through the doorway";
    EXPECT_EQ(bake.areas[0].worldToLocalMatrix, area->GetTransform()->WorldToLocalMatrix());

    // Seen from no cell: stripped. The pole that throws its shadow into view stays, and so do what
    // moves, what is drawn with an excluded shader and a statue whose far level is in view.
    EXPECT_TRUE(Lists(bake.strippedRenderers, "Props/Beyond"));
    EXPECT_TRUE(Lists(bake.strippedRenderers, "Props/Shadowless Pole"));
    EXPECT_EQ(bake.strippedRenderers.size(), 2u);
    for (const char* kept : {"Props/Pole", "Props/Glowing", "Props/Cart", "Props/Statue/High", "Props/In Front"}) {
        EXPECT_FALSE(Lists(bake.renderers, kept)) << kept;
        EXPECT_FALSE(Lists(bake.strippedRenderers, kept)) << kept;
    }
    EXPECT_EQ(bake.lodGroups, std::vector<std::string>{"Props/Statue"});
    EXPECT_GT(baker.RaysCast(), 0);
}

TEST_F(Yard, RenderersThatShareAPathCannotBeBaked) {
    Shape(props, "Twin", {0, 0.5f, 30}, {1, 1, 1}, false);
    Shape(props, "Twin", {2, 0.5f, 30}, {1, 1, 1}, false);
    Tools::CullingBaker baker(options);
    Korvanta::CullingBakeSO bake;
    std::string error;
    EXPECT_FALSE(baker.Bake(*culler, bake, error));
    EXPECT_NE(error.find("Props/Twin"), std::string::npos) << error;
}

}  // namespace
