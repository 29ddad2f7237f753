/*
 * Fills the forest from two corridors round the same roads: a 35 m one that keeps the scenery off
 * them and a 160 m one that decides where trees stand densely. Cabins take fixed spots and trees
 * random ones, both drawn into shared chunks that are emitted once at the end.
 */
#include "content/Scenes/ForestScene.h"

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

// Dense near the roads, where they are seen, and sparse beyond: the fog hides the far forest.
void Trees(const PlaceStyle& place, const CourseCorridor& roads, const CourseCorridor& near, SceneryChunks& chunks) {
    Engine::RandomStream random(201);
    // This counts attempts, not trees: spots in the road corridor and most distant ones are
    // dropped without a replacement.
    for (int i = 0; i < 4500; ++i) {
        const Vector3 base{random.Range(place.minX, place.maxX), place.groundTop, random.Range(place.minZ, place.maxZ)};
        if (!roads.IsClear(base.x, base.z)) continue;
        // Not clear of the wide corridor means close to a road. Beyond it, about one spot in five
        // survives the next line.
        const bool seen = !near.IsClear(base.x, base.z);
        if (!seen && random.Value() < 0.8f) continue;
        MeshBuilder& mesh = chunks.At(base.x, base.z);
        const float height = random.Range(9.0f, 18.0f), pick = random.Value();
        // About 70% pines, 22% broad trees and 8% rocks; a drawn height of 16 m gives a 12 m broad
        // tree.
        if (pick < 0.7f) SceneryMeshes::Pine(mesh, base, height, random);
        else if (pick < 0.92f) SceneryMeshes::BroadTree(mesh, base, height * 0.75f, random);
        else SceneryMeshes::Rock(mesh, base, random.Range(1.5f, 4.0f), place.rock, place.rockDark, random);
    }
}

void Cabins(const PlaceStyle& place, const CourseCorridor& roads, Engine::Transform* parent, SceneryChunks& chunks) {
    auto* solids = Engine::SceneObject::Create("Cabin Colliders", parent);
    const Vector3 spots[] = {{-70, 0, -40}, {75, 0, 20}, {-90, 0, 420}, {120, 0, 760}, {-160, 0, 1200}, {90, 0, 1650}};
    for (const Vector3& spot : spots) {
        // The spot's own y is ignored in favour of the place's ground height.
        const Vector3 base{spot.x, place.groundTop, spot.z};
        if (!roads.IsClear(base.x, base.z)) continue;
        // Cabins at negative x turn 90 degrees and the others -90, so the two sides face opposite
        // ways.
        SceneryMeshes::House(chunks.At(base.x, base.z), base, 8.0f, spot.x < 0 ? 90.0f : -90.0f, {0.55f, 0.36f, 0.22f, 1},
                             {0.25f, 0.27f, 0.3f, 1});
        auto* solid = Engine::SceneObject::Create("Cabin Collider", solids->GetTransform());
        // Half of the box's 4.4 m height, which puts its underside on the ground.
        solid->GetTransform()->SetPosition(base + Vector3(0, 2.2f, 0));
        solid->AddComponent<Engine::BoxCollider>()->SetSize({8.0f, 4.4f, 8.0f});
    }
}

}  // namespace

void BuildForestScene(Engine::Scene) {
    const PlaceStyle& place = *PlaceStyle::For("Forest");
    Engine::SceneObject* root = BaseTrackScene::Begin(
        place, {{"Forest", GeneratedClips::ForestAmbience(), 0.45f}, {"Wind", GeneratedClips::Wind(), 0.15f}});
    Engine::Transform* parent = root->GetTransform();
    BaseTrackScene::Ground(place, parent);
    BaseTrackScene::EdgeWalls(place, parent, 30.0f, 0);
    SceneryChunks chunks;
    const CourseCorridor roads = BaseTrackScene::Corridors(place, 35.0f);
    const CourseCorridor near = BaseTrackScene::Corridors(place, 160.0f);
    Cabins(place, roads, parent, chunks);
    Trees(place, roads, near, chunks);
    chunks.Emit("Scenery", parent);
    BaseTrackScene::CullingCells(place);
}

}  // namespace Content
