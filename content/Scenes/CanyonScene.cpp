/*
 * Assembles the canyon scene from the shared base parts and fills it with mesas, small plants and
 * rocks, and a few shacks. The road corridor comes first, since each kind of scenery tests its
 * spots against it. The drawn shapes gather in shared chunks that are emitted together at the end,
 * while mesas and shacks also get simple box colliders as objects of their own.
 */
#include "content/Scenes/CanyonScene.h"

#include "content/Audio/GeneratedClips.h"
#include "content/Scenes/BaseTrackScene.h"
#include "content/Track/PlaceStyle.h"
#include "content/Visuals/SceneryChunks.h"
#include "content/Visuals/SceneryMeshes.h"
#include "engine/Core/RandomStream.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"

namespace Content {

namespace {

using Engine::Vector3;

void Mesas(const PlaceStyle& place, const CourseCorridor& roads, Engine::Transform* parent, SceneryChunks& chunks) {
    Engine::RandomStream random(101);
    auto* solids = Engine::SceneObject::Create("Mesa Colliders", parent);
    int placed = 0;
    // Up to 28 mesas from at most 400 tries; a canyon crowded with courses gets fewer. A rejected
    // try has already used its random numbers, so moving a road can change the mesas that come
    // after it.
    for (int attempt = 0; attempt < 400 && placed < 28; ++attempt) {
        const float width = random.Range(40.0f, 120.0f), height = random.Range(25.0f, 75.0f);
        const Vector3 base{random.Range(place.minX + 60, place.maxX - 60), place.groundTop, random.Range(place.minZ + 200, place.maxZ - 60)};
        // Clear of every road by the mesa's own reach.
        bool clear = true;
        // Tests the middle and eight points at 0.6 of the width, so a mesa 100 m wide needs clear
        // ground 60 m out along each axis.
        for (float dx : {-0.6f, 0.0f, 0.6f})
            for (float dz : {-0.6f, 0.0f, 0.6f}) clear = clear && roads.IsClear(base.x + dx * width, base.z + dz * width);
        if (!clear) continue;
        SceneryMeshes::Mesa(chunks.At(base.x, base.z), base, width, height, place.rock, place.rockDark, random);
        auto* solid = Engine::SceneObject::Create("Mesa Collider", solids->GetTransform());
        solid->GetTransform()->SetPosition(base + Vector3(0, height * 0.5f, 0));
        // The box is narrower than the mesa's nominal width, 70 m for one of 100 m, and stands on
        // the ground because its centre is raised by half the height.
        solid->AddComponent<Engine::BoxCollider>()->SetSize({width * 0.7f, height, width * 0.7f});
        ++placed;
    }
}

void Scatter(const PlaceStyle& place, const CourseCorridor& roads, SceneryChunks& chunks) {
    Engine::RandomStream random(102);
    // Each of the 1400 spots gets one chance, and those near a road stay empty. Testing the single
    // point is enough, as the pieces are at most 7 m in size and the corridor's margin is 35 m.
    for (int i = 0; i < 1400; ++i) {
        const Vector3 base{random.Range(place.minX, place.maxX), place.groundTop, random.Range(place.minZ, place.maxZ)};
        if (!roads.IsClear(base.x, base.z)) continue;
        MeshBuilder& mesh = chunks.At(base.x, base.z);
        // One draw picks the kind: below 0.45 a rock, from there to 0.75 a cactus, otherwise a
        // bush, so 45, 30 and 25 in a hundred. This function gives none of them a collider.
        const float pick = random.Value();
        if (pick < 0.45f) SceneryMeshes::Rock(mesh, base, random.Range(2.0f, 7.0f), place.rock, place.rockDark, random);
        else if (pick < 0.75f) SceneryMeshes::Cactus(mesh, base, random.Range(3.0f, 6.0f), random);
        else SceneryMeshes::Bush(mesh, base, random.Range(1.0f, 2.2f), {0.58f, 0.56f, 0.32f, 1}, random);
    }
}

void Shacks(const PlaceStyle& place, const CourseCorridor& roads, Engine::Transform* parent, SceneryChunks& chunks) {
    auto* solids = Engine::SceneObject::Create("Shack Colliders", parent);
    // The heights here are placeholders; the place's ground level replaces them below. A spot that
    // a course comes near is left out.
    const Vector3 spots[] = {{-70, 0, -60}, {-95, 0, 10}, {80, 0, -90}, {110, 0, 40}, {-60, 0, 140}};
    for (const Vector3& spot : spots) {
        const Vector3 base{spot.x, place.groundTop, spot.z};
        if (!roads.IsClear(base.x, base.z)) continue;
        SceneryMeshes::House(chunks.At(base.x, base.z), base, 9.0f, spot.x < 0 ? 90.0f : -90.0f, {0.86f, 0.78f, 0.62f, 1},
                             {0.55f, 0.3f, 0.2f, 1});
        auto* solid = Engine::SceneObject::Create("Shack Collider", solids->GetTransform());
        solid->GetTransform()->SetPosition(base + Vector3(0, 2.5f, 0));
        // The footprint is square and the houses are turned by 90 degrees one way or the other, so
        // the collider fits without being turned. Raised by 2.5 m, the 5 m box stands on the
        // ground.
        solid->AddComponent<Engine::BoxCollider>()->SetSize({9.0f, 5.0f, 9.0f});
    }
}

}  // namespace

// "Canyon" must be known to PlaceStyle, as the result is dereferenced unchecked. With no water
// here, the walls take zones 0 to 3.
void BuildCanyonScene(Engine::Scene) {
    const PlaceStyle& place = *PlaceStyle::For("Canyon");
    Engine::SceneObject* root = BaseTrackScene::Begin(place, {{"Wind", GeneratedClips::Wind(), 0.35f}});
    Engine::Transform* parent = root->GetTransform();
    BaseTrackScene::Ground(place, parent);
    BaseTrackScene::EdgeWalls(place, parent, 70.0f, 0);
    SceneryChunks chunks;
    const CourseCorridor roads = BaseTrackScene::Corridors(place, 35.0f);
    Mesas(place, roads, parent, chunks);
    Scatter(place, roads, chunks);
    Shacks(place, roads, parent, chunks);
    chunks.Emit("Scenery", parent);
    BaseTrackScene::CullingCells(place);
}

}  // namespace Content
