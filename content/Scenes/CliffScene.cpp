/*
 * Builds the coast by combining BaseTrackScene's shared parts with two local helpers that scatter
 * scenery. Both helpers ask the same road corridor whether a spot is free and write their geometry
 * into one shared SceneryChunks, which picks a mesh builder by position. The chunks are emitted
 * once both helpers have run, and the culling cells are set up last.
 */
#include "content/Scenes/CliffScene.h"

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

void SeaStacks(const PlaceStyle& place, const CourseCorridor& roads, SceneryChunks& chunks) {
    // The seed is fixed, so the random sequence starts the same on each build; adding or
    // reordering draws shifts the stacks that follow.
    Engine::RandomStream random(401);
    int placed = 0;
    // Rejected spots use up attempts too, so the loop ends at 600 tries even with fewer than 40
    // stacks placed.
    for (int attempt = 0; attempt < 600 && placed < 40; ++attempt) {
        const float width = random.Range(25.0f, 90.0f), height = random.Range(30.0f, 95.0f);
        // The foot sits 4 m under the water: a stack 30 m high shows 26 m.
        const Vector3 base{random.Range(place.minX, place.maxX), place.waterLevel - 4, random.Range(place.minZ + 250, place.maxZ)};
        bool clear = true;
        // Nine points are tested, reaching 0.6 widths from the middle, so a 90 m stack checks 54 m
        // out along each axis.
        for (float dx : {-0.6f, 0.0f, 0.6f})
            for (float dz : {-0.6f, 0.0f, 0.6f}) clear = clear && roads.IsClear(base.x + dx * width, base.z + dz * width);
        if (!clear) continue;
        MeshBuilder& mesh = chunks.At(base.x, base.z);
        SceneryMeshes::Mesa(mesh, base, width, height, place.rock, place.rockDark, random);
        SceneryMeshes::Bush(mesh, base + Vector3(0, height, 0), width * 0.5f, {0.45f, 0.58f, 0.3f, 1}, random);
        ++placed;
    }
}

// The headland the races start from.
void Headland(const PlaceStyle& place, const CourseCorridor& roads, Engine::Transform* parent, SceneryChunks& chunks) {
    BaseTrackScene::Land(place, parent, -200, 120, -320, 25);
    MeshBuilder& mesh = chunks.At(-80, -160);
    SceneryMeshes::Lighthouse(mesh, {-80, place.groundTop, -160}, 24.0f);
    auto* solid = Engine::SceneObject::Create("Lighthouse Collider", parent);
    // Half the tower's 24 m height, so the box stands on the ground.
    solid->GetTransform()->SetPosition({-80, place.groundTop + 12, -160});
    solid->AddComponent<Engine::BoxCollider>()->SetSize({5.0f, 24.0f, 5.0f});
    Engine::RandomStream random(402);
    for (int i = 0; i < 90; ++i) {
        const Vector3 base{random.Range(-190.0f, 110.0f), place.groundTop, random.Range(-310.0f, 15.0f)};
        // Using base.y for the tower's height makes this a flat distance, keeping 12 m round it
        // free.
        if (!roads.IsClear(base.x, base.z) || (base - Vector3(-80, base.y, -160)).Magnitude() < 12) continue;
        const float pick = random.Value();
        if (pick < 0.2f) SceneryMeshes::House(chunks.At(base.x, base.z), base, 8.0f, random.Range(0.0f, 360.0f), {0.95f, 0.95f, 0.92f, 1},
                                              {0.2f, 0.35f, 0.6f, 1});
        else if (pick < 0.6f) SceneryMeshes::Rock(chunks.At(base.x, base.z), base, random.Range(1.5f, 4.0f), place.rock, place.rockDark, random);
        else SceneryMeshes::Bush(chunks.At(base.x, base.z), base, random.Range(1.0f, 2.5f), {0.42f, 0.56f, 0.28f, 1}, random);
    }
}

}  // namespace

void BuildCliffScene(Engine::Scene) {
    const PlaceStyle& place = *PlaceStyle::For("Cliff");
    Engine::SceneObject* root =
        BaseTrackScene::Begin(place, {{"Wind", GeneratedClips::Wind(), 0.4f}, {"Surf", GeneratedClips::Surf(), 0.3f}});
    Engine::Transform* parent = root->GetTransform();
    BaseTrackScene::Water(place, parent, 0);
    BaseTrackScene::EdgeWalls(place, parent, 120.0f, 1);
    SceneryChunks chunks;
    const CourseCorridor roads = BaseTrackScene::Corridors(place, 35.0f);
    Headland(place, roads, parent, chunks);
    SeaStacks(place, roads, chunks);
    chunks.Emit("Scenery", parent);
    BaseTrackScene::CullingCells(place);
}

}  // namespace Content
