/*
 * Builds the parts the base track scenes share, each scene picking the ones it needs. Begin makes
 * the root that the other parts are parented under. What is seen and what is hit are made
 * separately: tinted meshes for the eye, a few plain boxes for physics. Colours and wall heights
 * come from random streams with fixed seeds, so they depend on the order of the draws. Corridors
 * reads the race list to mark where courses run, which scenery needs before it is placed.
 */
#include "content/Scenes/BaseTrackScene.h"

#include <algorithm>
#include <cmath>

#include "content/Culling/SceneCulling.h"
#include "content/Track/CourseLine.h"
#include "content/Track/PlaceStyle.h"
#include "content/Track/TrackLayout.h"
#include "content/Track/TrackMarkers.h"
#include "content/Visuals/MeshBuilder.h"
#include "content/Visuals/SceneVisuals.h"
#include "engine/Core/RandomStream.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"
#include "korvanta/ScriptableObjects/RaceSO.h"
#include "orvik/GamePlay/GroundDetection/ObjectGroundEntity.h"

namespace Content {

namespace {

using Engine::Color;
using Engine::Vector3;

// One factor scales all three channels, so the brightness changes and the hue stays. An amount of
// 0.07 gives factors from 0.93 to 1.07. The result is not clamped, and alpha is set to 1 whatever
// the input had.
Color Tint(const Color& c, Engine::RandomStream& random, float amount) {
    const float k = 1.0f + random.Range(-amount, amount);
    return {c.r * k, c.g * k, c.b * k, 1};
}

// A flat grid of tinted square cells at height y over the rectangle: colour that varies enough to
// show movement across it.
MeshBuilder TintedGrid(float minX, float maxX, float minZ, float maxZ, float y, float cell, const Color& colour, int seed) {
    // `cell` must be above 0, or the loops would never end. A rectangle with no width or depth
    // gives an empty mesh.
    MeshBuilder grid;
    Engine::RandomStream random(seed);
    for (float z = minZ; z < maxZ; z += cell)
        for (float x = minX; x < maxX; x += cell) {
            // The last row and column are cut off at the rectangle's edge: 0 to 100 in cells of 40
            // gives 40, 40 and 20. The grid therefore ends exactly where the matching collider
            // does.
            const float x1 = std::min(x + cell, maxX), z1 = std::min(z + cell, maxZ);
            grid.Quad({x, y, z}, {x, y, z1}, {x1, y, z1}, {x1, y, z}, Vector3::up(), Tint(colour, random, 0.07f));
        }
    return grid;
}

// `centre` is a world position, set after parenting, so the parent's own position does not shift
// the box.
void SolidBox(const std::string& name, Engine::Transform* parent, const Vector3& centre, const Vector3& size,
              Orvik::GroundType ground) {
    auto* o = Engine::SceneObject::Create(name, parent);
    o->GetTransform()->SetPosition(centre);
    SceneVisuals::MakeSolid(*o, size);
    // This has to follow MakeSolid, since the ground component is used without a check.
    o->GetComponent<Orvik::ObjectGroundEntity>()->GroundType = ground;
}

}  // namespace

// Has to be called before the other parts, as the root it returns is what the scenes pass them as
// parent. The sun is created on its own and then moved under that root.
Engine::SceneObject* BaseTrackScene::Begin(const PlaceStyle& place, const std::vector<Ambience>& sounds) {
    SceneVisuals::SetGradientSky(place.skyZenith, place.skyHorizon, place.ambient, place.fogStart, place.fogEnd);
    Engine::SceneObject* root = TrackMarkers::BaseRoot(place.baseSceneName);
    SceneVisuals::AddSun(place.sunDirection, place.sunIntensity, place.sunColour)->GetTransform()->SetParent(root->GetTransform());
    auto* ambient = Engine::SceneObject::Create("Ambient Sounds", root->GetTransform());
    for (const Ambience& a : sounds) TrackMarkers::AmbientSound(ambient->GetTransform(), a.name, a.clip, Vector3::zero(), a.volume, false);
    return root;
}

// The floor runs 150 m past the place. EdgeWalls starts 60 m out and is 40 m thick, so the floor
// passes under the walls and on for another 50 m, leaving no open seam at their foot.
void BaseTrackScene::Ground(const PlaceStyle& place, Engine::Transform* parent) {
    const float margin = 150.0f;
    const float minX = place.minX - margin, maxX = place.maxX + margin, minZ = place.minZ - margin, maxZ = place.maxZ + margin;
    auto* ground = SceneVisuals::AddPainted("Ground", TintedGrid(minX, maxX, minZ, maxZ, place.groundTop, 40.0f, place.groundColour, 11).Build("Ground"),
                                            parent);
    // A box, not the drawn grid, is what the wheels meet: one simple shape for the whole floor.
    auto* solid = Engine::SceneObject::Create("Ground Collider", ground->GetTransform());
    const Vector3 size{maxX - minX, 10.0f, maxZ - minZ};
    // The box is 10 m thick and sunk by half of that, which puts its top exactly at groundTop,
    // level with the drawn grid.
    solid->GetTransform()->SetPosition({(minX + maxX) * 0.5f, place.groundTop - size.y * 0.5f, (minZ + maxZ) * 0.5f});
    SceneVisuals::MakeSolid(*solid, size);
    solid->GetComponent<Orvik::ObjectGroundEntity>()->GroundType = place.ground;
}

// `zoneId` must differ from the ids given to EdgeWalls in the same scene; the bridge scene uses 0
// here and 1 to 4 there.
void BaseTrackScene::Water(const PlaceStyle& place, Engine::Transform* parent, int zoneId) {
    const float margin = 800.0f;  // the sea runs out to the fog
    const float minX = place.minX - margin, maxX = place.maxX + margin, minZ = place.minZ - margin, maxZ = place.maxZ + margin;
    SceneVisuals::AddPainted("Water", TintedGrid(minX, maxX, minZ, maxZ, place.waterLevel, 80.0f, place.waterColour, 12).Build("Water"),
                             parent);
    // Centred 20 m down and 10 m thick, the bed has its top 15 m below the surface, which is just
    // where the out-of-bounds zone ends.
    SolidBox("Sea Bed", parent, {(minX + maxX) * 0.5f, place.waterLevel - 20.0f, (minZ + maxZ) * 0.5f}, {maxX - minX, 10, maxZ - minZ},
             Orvik::GroundType::Sand);
    // From 12 m above the surface to the sea bed: a car is out of the race before it splashes down.
    const float top = place.waterLevel + 12.0f, bottom = place.waterLevel - 15.0f;
    // The zone covers the whole place, the shore included, so roads and land have to lie more than
    // 12 m above the water for cars on them to stay in the race.
    TrackMarkers::OutOfBoundsZone(parent, zoneId,
                                  {{(minX + maxX) * 0.5f, (top + bottom) * 0.5f, (minZ + maxZ) * 0.5f}, {}, {maxX - minX, top - bottom, maxZ - minZ}});
}

void BaseTrackScene::Land(const PlaceStyle& place, Engine::Transform* parent, float minX, float maxX, float minZ, float maxZ) {
    // The block goes 4 m below the surface, so its lower edge stays hidden under water.
    const float bottom = place.waterLevel - 4.0f, top = place.groundTop;
    MeshBuilder land = TintedGrid(minX, maxX, minZ, maxZ, top, 20.0f, place.groundColour, 13);
    // Rock faces down to the water on every side.
    const Vector3 corners[4] = {{minX, 0, minZ}, {minX, 0, maxZ}, {maxX, 0, maxZ}, {maxX, 0, minZ}};
    for (int i = 0; i < 4; ++i) {
        const Vector3 a = corners[i], b = corners[(i + 1) % 4];
        const Vector3 out = Vector3::Cross(b - a, Vector3::up()).Normalized() * -1.0f;
        land.Quad({a.x, top, a.z}, {b.x, top, b.z}, {b.x, bottom, b.z}, {a.x, bottom, a.z}, out, place.rock);
    }
    auto* o = SceneVisuals::AddPainted("Land", land.Build("Land"), parent);
    // The collider has the same extents as the drawn block, from 4 m under water up to the ground
    // level, and carries the place's ground type.
    SolidBox("Land Collider", o->GetTransform(), {(minX + maxX) * 0.5f, (top + bottom) * 0.5f, (minZ + maxZ) * 0.5f},
             {maxX - minX, top - bottom, maxZ - minZ}, place.ground);
}

// Takes four zone ids, firstZoneId to firstZoneId + 3, one per wall.
void BaseTrackScene::EdgeWalls(const PlaceStyle& place, Engine::Transform* parent, float height, int firstZoneId) {
    const float margin = 60.0f, thick = 40.0f;
    const float minX = place.minX - margin, maxX = place.maxX + margin, minZ = place.minZ - margin, maxZ = place.maxZ + margin;
    MeshBuilder rock;
    Engine::RandomStream random(14);
    // Starting 1 m below the ground or the water hides the foot of the rock.
    const float base = (place.hasGround ? place.groundTop : place.waterLevel) - 1.0f;
    // Each wall runs from corner a to corner b with the place on its right.
    const Vector3 corners[4] = {{minX, 0, minZ}, {minX, 0, maxZ}, {maxX, 0, maxZ}, {maxX, 0, minZ}};
    for (int i = 0; i < 4; ++i) {
        const Vector3 a = corners[i], b = corners[(i + 1) % 4];
        // `along` has length 1, so `along * d` is d metres from the corner. For the first wall it
        // is +Z and `inward` comes out as +X, towards the place.
        const Vector3 along = (b - a).Normalized(), inward = Vector3::Cross(Vector3::up(), along);
        const float length = (b - a).Magnitude(), step = 25.0f;
        float h0 = height * random.Range(0.7f, 1.2f);
        // The drawn face is a row of panels up to 25 m long, the last one cut to fit the wall.
        for (float d = 0; d < length; d += step) {
            const float d1 = std::min(d + step, length), h1 = height * random.Range(0.7f, 1.2f);
            const Vector3 p0 = a + along * d, p1 = a + along * d1;
            const Vector3 q0 = p0 - inward * thick, q1 = p1 - inward * thick;
            const Color band = Tint(place.rock, random, 0.08f);
            rock.Quad({p0.x, base, p0.z}, {p1.x, base, p1.z}, {p1.x, base + h1, p1.z}, {p0.x, base + h0, p0.z}, inward, band);
            // The top slopes back from the face to nine tenths of its height at the rear edge, 40
            // m behind.
            rock.Quad({p0.x, base + h0, p0.z}, {p1.x, base + h1, p1.z}, {q1.x, base + h1 * 0.9f, q1.z}, {q0.x, base + h0 * 0.9f, q0.z},
                      Vector3::up(), Tint(place.rockDark, random, 0.08f));
            // The next panel starts at the height this one ended at; without this the ridge would
            // break into steps.
            h0 = h1;
        }
        // The face lies on the line from a to b, so the solid's middle is 20 m behind it.
        const Vector3 mid = (a + b) * 0.5f - inward * (thick * 0.5f);
        const bool alongZ = std::fabs(along.z) > 0.5f;
        // Every wall runs along X or Z, so swapping the sizes does instead of turning the box. The
        // extra thickness at both ends closes the corners, and 1.5 times the height tops the
        // tallest drawn rock, which is 1.2 times.
        const Vector3 size = alongZ ? Vector3(thick, height * 1.5f, length + thick * 2) : Vector3(length + thick * 2, height * 1.5f, thick);
        auto* solid = Engine::SceneObject::Create("Edge Wall " + std::to_string(i), parent);
        solid->GetTransform()->SetPosition({mid.x, base + size.y * 0.5f, mid.z});
        solid->AddComponent<Engine::BoxCollider>()->SetSize(size);
        // Inside the wall, two metres behind its face.
        const Vector3 zoneSize = alongZ ? Vector3(thick - 2, size.y, length) : Vector3(length, size.y, thick - 2);
        // The centre is 21 m behind the face and the zone 38 m deep, so it spans 2 m to 40 m. A
        // car pressed against the face does not touch it.
        TrackMarkers::OutOfBoundsZone(parent, firstZoneId + i,
                                      {{mid.x - inward.x, base + size.y * 0.5f, mid.z - inward.z}, {}, zoneSize});
    }
    SceneVisuals::AddPainted("Edge Walls", rock.Build("Edge Walls"), parent);
}

// For a margin of 35 a tenth would be 3.5, so the 4 m minimum applies; a margin of 100 gives 10 m
// cells. The area reaches 200 m past the place on each side.
CourseCorridor BaseTrackScene::Corridors(const PlaceStyle& place, float margin) {
    // Cells a tenth of the margin: a wide band needs no fine edge.
    CourseCorridor corridor(place.minX - 200, place.maxX + 200, place.minZ - 200, place.maxZ + 200, std::max(4.0f, margin * 0.1f));
    // Without a race list the corridor comes back with nothing marked, and the scene is still
    // built.
    Korvanta::AllRacesHolderSO* races = Korvanta::AllRacesHolderSO::Instance();
    if (!races) return corridor;
    for (const auto& ref : races->AllRaces()) {
        const Korvanta::RaceSO* race = ref.Get();
        // Empty entries and races run in other places are passed over, and so is a race whose
        // layout is not available, so one bad race does not cost the others their corridor.
        if (!race || race->BaseSceneName() != place.sceneName) continue;
        const TrackLayout* layout = TrackLayout::ForRace(race->RaceId());
        if (!layout) continue;
        const CourseLine line(layout->course);
        // Marks from 10 m before the lead-in to 10 m past the end. The width is counted from the
        // centre line: a 10 m road with 1.5 m shoulders and a margin of 35 clears 41.5 m on either
        // side.
        corridor.Mark(line, -layout->road.lead - 10, line.Length() + 10, layout->road.width * 0.5f + layout->road.shoulder + margin);
    }
    return corridor;
}

void BaseTrackScene::CullingCells(const PlaceStyle& place) {
    // Cells of 50 m across (a car crosses one in two seconds at racing speed; the scenery's 160 m
    // chunks are what they hide), in two layers: where the chase camera rides, and up to where a
    // jump throws it. Higher up (the intro's high shots) everything draws.
    constexpr float kCell = 50.0f, kBelow = 5.0f, kLayer = 12.5f;  // m
    // The two layers run from 5 m below the ground to 7.5 m above it, and from there to 20 m.
    // Raising the courses may call for more height here.
    const Vector3 corner{place.minX, place.groundTop - kBelow, place.minZ};
    const Vector3 size{place.maxX - place.minX, 2 * kLayer, place.maxZ - place.minZ};
    SceneCulling::AddSceneCuller(place.sceneName, {{"Place Cells", corner, {}, size, {kCell, kLayer}}});
}

}  // namespace Content
