/*
 * Assembles the bridge scene from the shared base parts and adds a shore and rock islands. The
 * road corridor is worked out before either is placed, because both test their spots against it.
 * Their meshes collect in one SceneryChunks, which is emitted once after the last of them, and the
 * culling cells follow when the scenery exists.
 */
#include "content/Scenes/BridgeScene.h"

#include "content/Audio/GeneratedClips.h"
#include "content/Scenes/BaseTrackScene.h"
#include "content/Track/PlaceStyle.h"
#include "content/Visuals/SceneryChunks.h"
#include "content/Visuals/SceneryMeshes.h"
#include "engine/Core/RandomStream.h"
#include "engine/Objects/SceneObject.h"

namespace Content {

namespace {

using Engine::Vector3;

// Rock islands standing out of the lake, clear of the bridges by their own size.
void Islands(const PlaceStyle& place, const CourseCorridor& roads, SceneryChunks& chunks) {
    Engine::RandomStream random(301);
    int placed = 0;
    // Spots are drawn at random and dropped if a road is near. The cap on attempts ends the search
    // when the courses leave too little room, in which case there are fewer than 45 islands.
    for (int attempt = 0; attempt < 600 && placed < 45; ++attempt) {
        const float width = random.Range(30.0f, 110.0f), height = random.Range(8.0f, 40.0f);
        const Vector3 base{random.Range(place.minX, place.maxX), place.waterLevel, random.Range(place.minZ + 200, place.maxZ)};
        bool clear = true;
        // Nine points are tested, the middle and eight around it at 0.6 of the width. An island 50
        // m wide is tested 30 m out along each axis, a little beyond its half width of 25 m.
        for (float dx : {-0.6f, 0.0f, 0.6f})
            for (float dz : {-0.6f, 0.0f, 0.6f}) clear = clear && roads.IsClear(base.x + dx * width, base.z + dz * width);
        if (!clear) continue;
        MeshBuilder& mesh = chunks.At(base.x, base.z);
        // Sinking the base by 4 m and adding 4 m to the height hides the foot under water without
        // lowering the top: an island of height 20 still ends 20 m above the surface, where the
        // trees are put.
        SceneryMeshes::Mesa(mesh, base + Vector3(0, -4, 0), width, height + 4, place.rock, place.rockDark, random);
        const Vector3 top = base + Vector3(0, height, 0);
        for (int t = 0; t < 4; ++t)
            SceneryMeshes::Pine(mesh, top + Vector3(random.Range(-0.2f, 0.2f) * width, 0, random.Range(-0.2f, 0.2f) * width),
                                random.Range(7.0f, 12.0f), random);
        ++placed;
    }
}

// The shore the races start from: grass with trees and houses beside the bridges' approaches.
void Shore(const PlaceStyle& place, const CourseCorridor& roads, Engine::Transform* parent, SceneryChunks& chunks) {
    BaseTrackScene::Land(place, parent, -260, 260, -320, 30);
    Engine::RandomStream random(302);
    // A spot too near a road is skipped and not drawn again, so 160 is the upper limit. The ranges
    // end 10 m inside the land's edges.
    for (int i = 0; i < 160; ++i) {
        const Vector3 base{random.Range(-250.0f, 250.0f), place.groundTop, random.Range(-310.0f, 20.0f)};
        if (!roads.IsClear(base.x, base.z)) continue;
        // About four in five are trees, the rest houses.
        if (random.Value() < 0.8f) SceneryMeshes::Pine(chunks.At(base.x, base.z), base, random.Range(8.0f, 14.0f), random);
        else SceneryMeshes::House(chunks.At(base.x, base.z), base, 8.0f, random.Range(0.0f, 360.0f), {0.92f, 0.9f, 0.84f, 1},
                                  {0.7f, 0.25f, 0.2f, 1});
    }
}

}  // namespace

// The place is dereferenced at once, so "Bridge" has to be a name PlaceStyle knows. The water
// takes zone 0 and the walls 1 to 4.
void BuildBridgeScene(Engine::Scene) {
    const PlaceStyle& place = *PlaceStyle::For("Bridge");
    Engine::SceneObject* root =
        BaseTrackScene::Begin(place, {{"Wind", GeneratedClips::Wind(), 0.3f}, {"Surf", GeneratedClips::Surf(), 0.25f}});
    Engine::Transform* parent = root->GetTransform();
    BaseTrackScene::Water(place, parent, 0);
    BaseTrackScene::EdgeWalls(place, parent, 90.0f, 1);
    SceneryChunks chunks;
    const CourseCorridor roads = BaseTrackScene::Corridors(place, 35.0f);
    Shore(place, roads, parent, chunks);
    Islands(place, roads, chunks);
    chunks.Emit("Scenery", parent);
    BaseTrackScene::CullingCells(place);
}

}  // namespace Content
