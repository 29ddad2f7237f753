/*
 * Turns the figures of AIDemoCircuit into meshes, colliders, trigger zones and driver routes.
 * Places on the circuit are given as a distance along the centre line and an offset to its right,
 * which At turns into a world point; Band joins such points into flat strips of asphalt, gravel
 * and paint. SolidPainted and SeenBody make the bodies that a car can run into. The builder's
 * methods share no state with each other, but all read the same circuit, so a change to its pieces
 * moves road, walls, zones and waypoints together.
 */
#include "content/Scenes/AIDemoCircuitBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/PhysicsLayers.h"
#include "content/Scenes/AIDemoCircuit.h"
#include "content/Scenes/BaseTrackScene.h"
#include "content/Track/CourseCorridor.h"
#include "content/Track/GroundColours.h"
#include "content/Track/PlaceStyle.h"
#include "content/Visuals/MeshBuilder.h"
#include "content/Visuals/SceneVisuals.h"
#include "content/Visuals/SceneryChunks.h"
#include "content/Visuals/SceneryMeshes.h"
#include "engine/Core/Quaternion.h"
#include "engine/Core/RandomStream.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/PrimitiveMeshes.h"
#include "orvik/GamePlay/AI/AIPath.h"
#include "orvik/GamePlay/AI/AITrigger.h"
#include "orvik/GamePlay/AI/BaseAIConfigAsset.h"

namespace Content {

namespace {

using C = AIDemoCircuit;
using Engine::Color;
using Engine::Vector3;

constexpr float kRowStep = 4.0f;          // m between the road's cross-sections
constexpr float kHalfRoad = C::RoadWidth * 0.5f;
constexpr float kHalfWidth = kHalfRoad + C::ShoulderWidth;  // m out to the shoulders' edge
constexpr float kPaintLift = 0.02f;       // m the paint lies above the road
constexpr float kGroundTop = -0.02f;      // m: the grass lies just below the road
constexpr float kBarrierGap = 0.4f;       // m between the shoulder's edge and a barrier
constexpr float kBarrierHeight = 1.0f;    // m
constexpr float kBarrierThickness = 0.6f; // m
constexpr float kSeenMargin = 1.2f;       // m the AI-detection box reaches beyond an obstacle's sides
constexpr float kSeenHeight = 3.0f;       // m: the detection box stands this tall from the ground, above the drivers' rays
constexpr float kCrateMass = 60.0f;       // kg
constexpr int kTrees = 420;
constexpr float kTrunk = 0.8f;            // m, side of the solid box a tree stands on
constexpr float kLayByClear = 70.0f;      // m around the lay-by kept free of trees, so it sees the road

const Color kAsphalt{0.23f, 0.23f, 0.25f, 1};
const Color kLine{0.95f, 0.95f, 0.9f, 1};
const Color kKerbRed{0.85f, 0.15f, 0.12f, 1};
const Color kWhite{0.95f, 0.95f, 0.95f, 1};
const Color kConcrete{0.72f, 0.72f, 0.7f, 1};
const Color kCrate{0.72f, 0.5f, 0.26f, 1};
const Color kHazard{0.98f, 0.78f, 0.1f, 1};

// Wrapping lets callers run past the end of the lap: the last bend's barrier ends 25 m beyond it,
// which lands 25 m after the start line. The lap's length itself wraps to 0, so a band over the
// whole lap ends on the points it began with.
Vector3 At(float s, float offset, float up = 0) { return C::Line().PointAt(C::Wrap(s), offset, up); }
Vector3 RightAt(float s) { return C::Line().At(C::Wrap(s)).Right(); }

// Distances from `from` to `to` every `step` m, both ends included.
std::vector<float> Rows(float from, float to, float step) {
    std::vector<float> rows;
    // The strict comparison keeps the end from being added twice when the span is a whole number
    // of steps. Rows(0, 10, 4) gives 0, 4, 8, 10, with a shorter last piece; an empty span gives a
    // single row, from which no quad is drawn.
    for (float s = from; s < to; s += step) rows.push_back(s);
    rows.push_back(to);
    return rows;
}

// A band between offsets o0 and o1 (m right of the centre line) from s0 to s1, `lift` m up.
void Band(MeshBuilder& mesh, float s0, float s1, float o0, float o1, float lift, const Color& colour, float step = kRowStep) {
    const std::vector<float> rows = Rows(s0, s1, step);
    // Two neighbouring rows make one flat quad, so a bend is drawn as a chain of chords; a smaller
    // step follows the curve more closely but costs more quads.
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        const float a = rows[i], b = rows[i + 1];
        mesh.Quad(At(a, o0, lift), At(b, o0, lift), At(b, o1, lift), At(a, o1, lift), Vector3::up(), colour);
    }
}

Engine::SceneObject* SolidPainted(const std::string& name, const MeshBuilder& mesh, Engine::Transform* parent, Orvik::GroundType ground) {
    auto* o = SceneVisuals::AddPainted(name, mesh.Build(name), parent);
    SceneVisuals::MakeSolidMesh(*o, ground);
    return o;
}

void Markings(Engine::Transform* parent) {
    MeshBuilder paint;
    const float length = C::Length();
    // The edge lines lie 5.55 to 5.75 m from the centre, just inside the asphalt's edge at 6 m.
    for (float side : {-1.0f, 1.0f}) Band(paint, 0, length, side * (kHalfRoad - 0.45f), side * (kHalfRoad - 0.25f), kPaintLift, kLine);
    // A dash is 3 m long with 6 m free after it. The minimum cuts the last dash at the end of the
    // lap, so it cannot run on over the start line.
    for (float d = 0; d < length; d += 9.0f) Band(paint, d, std::min(d + 3.0f, length), -0.1f, 0.1f, kPaintLift, kLine, 1.5f);
    // The start line, chequered.
    for (int i = 0; i < 12; ++i) {
        // Twelve columns of 1 m span the 12 m road: column 0 runs from -6 to -5. The two rows are
        // 0.5 m deep each, and the parity of column plus row alternates the colours.
        const float o0 = -kHalfRoad + C::RoadWidth * static_cast<float>(i) / 12, o1 = o0 + C::RoadWidth / 12;
        for (int row = 0; row < 2; ++row)
            Band(paint, 0.5f * static_cast<float>(row), 0.5f * static_cast<float>(row + 1), o0, o1, kPaintLift,
                 (i + row) % 2 ? kWhite : Color{0.08f, 0.08f, 0.08f, 1}, 0.5f);
    }
    // Kerbs on the inside of every bend, in red and white blocks.
    for (const C::Bend& b : C::Bends()) {
        // A right-hand bend has its inside on the right, so the kerb takes the sign of the turn; a
        // barrier takes the opposite one.
        const float side = b.turn > 0 ? 1.0f : -1.0f;
        int block = 0;
        // The last block is trimmed to the bend's end. The first bend is about 141.4 m long, which
        // gives 56 full blocks and one of about 1.4 m.
        for (float s = b.from; s < b.to; s += 2.5f, ++block)
            Band(paint, s, std::min(s + 2.5f, b.to), side * kHalfRoad, side * (kHalfRoad + 1.0f), kPaintLift, block % 2 ? kWhite : kKerbRed, 2.5f);
    }
    SceneVisuals::AddPainted("Markings", paint.Build("Markings"), parent);
}

// The pad reaches from 9 to 21 m right of the centre line, so its near edge meets the shoulder's
// outer edge at the same height without overlapping it. Changing the shoulder's width or the
// paddock's offset alone opens a gap or an overlap.
void Paddock(Engine::Transform* parent) {
    MeshBuilder pad;
    const float o0 = AIDemoCircuitBuilder::PaddockOffset - 6.0f, o1 = AIDemoCircuitBuilder::PaddockOffset + 6.0f;
    Band(pad, 0, AIDemoCircuitBuilder::PaddockLength, o0, o1, 0, kAsphalt, 10.0f);
    SolidPainted("Paddock", pad, parent, Orvik::GroundType::Asphalt);
    MeshBuilder paint;
    for (float s = 10; s < AIDemoCircuitBuilder::PaddockLength; s += 12.0f)
        Band(paint, s, s + 0.2f, o0 + 1, o1 - 1, kPaintLift, kLine, 0.2f);
    SceneVisuals::AddPainted("Paddock Markings", paint.Build("Paddock Markings"), parent);
}

// A body that stays put or is knocked about, drawn, solid on the default layer, with a box on the
// AI-detection layer that the drivers' rays see.
Engine::SceneObject* SeenBody(const std::string& name, const Vector3& position, float heading, const Vector3& size, const Color& colour,
                              bool loose, Engine::Transform* parent) {
    auto* o = Engine::SceneObject::Create(name, parent);
    o->GetTransform()->SetPositionAndRotation(position, Engine::Quaternion::Euler(0, heading, 0));
    o->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::PrimitiveMeshes::Box(size));
    o->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({std::make_shared<Engine::Material>(name, colour)});
    o->AddComponent<Engine::BoxCollider>()->SetSize(size);
    auto* rb = o->AddComponent<Engine::Rigidbody>();
    // A loose body gets a mass and is left to the physics; a fixed one is kinematic, so hits do
    // not move it.
    if (loose) rb->SetMass(kCrateMass);
    else rb->SetIsKinematic(true);
    // The detection box is a child of the body, so it goes along when a loose crate is knocked
    // away. As a trigger it can be larger than the body without pushing cars aside.
    auto* seen = Engine::SceneObject::Create("Collider for AI detection", o->GetTransform());
    seen->SetLayer(PhysicsLayers::AIDetection);
    auto* box = seen->AddComponent<Engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({size.x + 2 * kSeenMargin, kSeenHeight, size.z + 2 * kSeenMargin});
    // The body's origin is its middle, so the taller box is raised until both undersides are
    // level. For a block 1 m high the centre moves up (3 - 1) / 2 = 1 m: the block's middle is at
    // 0.5 m, the box's at 1.5 m, and the box spans 0 to 3 m.
    box->SetCenter({0, (kSeenHeight - size.y) * 0.5f, 0});
    return o;
}

}  // namespace

void AIDemoCircuitBuilder::Road(Engine::Transform* parent) {
    const float length = C::Length();
    // Asphalt and gravel are kept in separate meshes because the ground type is given per object.
    MeshBuilder road, shoulders;
    Band(road, 0, length, -kHalfRoad, kHalfRoad, 0, kAsphalt);
    const Color gravel = GroundColours::Of(Orvik::GroundType::Gravel);
    Band(shoulders, 0, length, -kHalfWidth, -kHalfRoad, 0, gravel);
    Band(shoulders, 0, length, kHalfRoad, kHalfWidth, 0, gravel);
    SolidPainted("Road", road, parent, Orvik::GroundType::Asphalt);
    SolidPainted("Shoulders", shoulders, parent, Orvik::GroundType::Gravel);
    Markings(parent);
    Paddock(parent);
}

void AIDemoCircuitBuilder::Barriers(Engine::Transform* parent) {
    int index = 0;
    for (const C::Barrier& b : C::Barriers()) {
        MeshBuilder wall;
        // With the present widths the wall stands between 9.4 and 10 m from the centre line, on
        // the side given by the sign.
        const float inner = b.side * (kHalfWidth + kBarrierGap), outer = b.side * (kHalfWidth + kBarrierGap + kBarrierThickness);
        // These distances are left unwrapped so that they keep rising past the end of the lap;
        // wrapped ones would break the row loop for a barrier that crosses the start line.
        const std::vector<float> rows = Rows(b.from, b.to, 2.0f);
        for (size_t i = 0; i + 1 < rows.size(); ++i) {
            const float s0 = rows[i], s1 = rows[i + 1];
            // The colour follows the distance along the lap in 4 m blocks, so it changes about
            // every second row. A row at 577 m gives block 144, red; one at 581 m gives block 145,
            // white.
            const Color colour = static_cast<int>(std::floor(s0 / 4.0f)) % 2 ? kWhite : kKerbRed;
            // Points from the wall towards the road: for a wall on the left (side -1) this is the
            // road's right. The outer face uses its opposite.
            const Vector3 in = RightAt(s0) * -b.side;
            wall.Quad(At(s0, inner), At(s1, inner), At(s1, inner, kBarrierHeight), At(s0, inner, kBarrierHeight), in, colour);
            wall.Quad(At(s0, outer), At(s1, outer), At(s1, outer, kBarrierHeight), At(s0, outer, kBarrierHeight), -in, colour);
            wall.Quad(At(s0, inner, kBarrierHeight), At(s1, inner, kBarrierHeight), At(s1, outer, kBarrierHeight), At(s0, outer, kBarrierHeight),
                      Vector3::up(), kConcrete);
        }
        // Closes the two open ends of the wall. The loop runs over copies of these two values, so
        // the exact comparison with the start is reliable.
        for (float s : {b.from, b.to}) {
            const Vector3 along = C::Line().At(C::Wrap(s)).Forward() * (s == b.from ? -1.0f : 1.0f);
            wall.Quad(At(s, inner), At(s, outer), At(s, outer, kBarrierHeight), At(s, inner, kBarrierHeight), along, kConcrete);
        }
        auto* o = SolidPainted("Barrier " + std::to_string(index++), wall, parent, Orvik::GroundType::Default);
        // Set after SolidPainted, so that this layer is the one that stays.
        o->SetLayer(0);
    }
}

void AIDemoCircuitBuilder::Obstacles(Engine::Transform* parent) {
    for (const C::Obstacle& ob : C::Obstacles()) {
        const float heading = C::Line().At(C::Wrap(ob.at)).heading;
        if (!ob.loose) {
            // Raised by half its height, so the block rests on the road.
            SeenBody(ob.name, At(ob.at, ob.offset, ob.size.y * 0.5f), heading, ob.size, kHazard, false, parent);
            continue;
        }
        // Two crates side by side and one on top.
        const float w = ob.size.x;
        // The sideways places are in metres, the heights in crate heights, scaled by size.y below.
        // Crates of 1.3 m stand 0.715 m either side of the middle, leaving 0.13 m between them,
        // and the third rests across that gap with its middle at 1.95 m.
        const Vector3 places[3] = {{-0.55f * w, 0.5f, 0}, {0.55f * w, 0.5f, 0}, {0, 1.5f, 0}};
        for (int i = 0; i < 3; ++i) {
            const Vector3 p = At(ob.at, ob.offset + places[i].x, ob.size.y * places[i].y);
            SeenBody(ob.name + " " + std::to_string(i), p, heading, ob.size, kCrate, true, parent);
        }
    }
}

void AIDemoCircuitBuilder::BoostZones(Engine::Transform* parent) {
    int index = 0;
    for (const C::BoostZone& z : C::BoostZones()) {
        auto* o = Engine::SceneObject::Create("AI Boost Zone " + std::to_string(index++), parent);
        // The box is placed by its middle, while a zone is given by its start: the first starts at
        // 120 m and is 30 m long, so its middle is at 135 m. The box is straight and takes its
        // heading there, so a zone fits the road only on a straight.
        const float middle = z.at + z.length * 0.5f;
        o->GetTransform()->SetPositionAndRotation(At(middle, 0, 1.5f), Engine::Quaternion::Euler(0, C::Line().At(C::Wrap(middle)).heading, 0));
        auto* box = o->AddComponent<Engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({2 * kHalfWidth, 3.0f, z.length});
        o->AddComponent<Orvik::AITrigger>()->BoostProbability = z.probability;
    }
}

Orvik::AIPath* AIDemoCircuitBuilder::Route(const std::string& name, Orvik::BaseAIConfigAsset* config, float offset, float grip,
                                           float braking) {
    auto* o = Engine::SceneObject::Create(name);
    o->SetActive(false);  // the route takes its waypoints when it wakes
    auto* path = o->AddComponent<Orvik::AIPath>();
    path->AIConfigAsset = config;
    const float length = C::Length();
    // The count is rounded and the spacing then stretched to fit the lap evenly. A lap of 2901 m
    // gives 363 waypoints about 7.99 m apart; the last lies one spacing before the start, so the
    // loop closes without a doubled point.
    const int count = static_cast<int>(std::round(length / C::WaypointSpacing));
    for (int i = 0; i < count; ++i) {
        const float s = length * static_cast<float>(i) / static_cast<float>(count);
        auto* point = Engine::SceneObject::Create("Waypoint " + std::to_string(i), o->GetTransform())->GetTransform();
        point->SetPosition(At(s, offset));
        // The limit is worked out for the centre line even when the route runs beside it.
        path->Waypoints.push_back({point, C::OvertakeRoom, C::OvertakeRoom, C::SpeedLimitAt(s, grip, braking)});
    }
    o->SetActive(true);
    return path;
}

void AIDemoCircuitBuilder::Grounds(Engine::Transform* parent) {
    // The extent of the circuit, with room around it.
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    // Sampling every 10 m can miss the outermost point by a little, which the 100 m margin below
    // takes up.
    for (float s = 0; s < C::Length(); s += 10.0f) {
        const Vector3 p = At(s, 0);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
    // A copy, so that the changed height and extent do not reach the shared style.
    PlaceStyle place = *PlaceStyle::For("Forest");
    place.groundTop = kGroundTop;
    place.minX = minX - 100, place.maxX = maxX + 100, place.minZ = minZ - 100, place.maxZ = maxZ + 100;
    BaseTrackScene::Ground(place, parent);

    CourseCorridor corridor(place.minX, place.maxX, place.minZ, place.maxZ);
    // Marked ground is refused to trees: 21 m from the centre line along the lap, 27 m beside the
    // paddock and 70 m around the lay-by, each beyond the outer edge of what is built there.
    corridor.Mark(C::Line(), 0, C::Length(), kHalfWidth + 12.0f);
    corridor.Mark(C::Line(), 0, PaddockLength, PaddockOffset + 12.0f);
    corridor.Mark(C::Line(), C::LayByAt() - kLayByClear, C::LayByAt() + kLayByClear, -C::LayByOffset + 20.0f);
    SceneryChunks trees;
    auto* trunks = Engine::SceneObject::Create("Tree Trunks", parent);
    // The fixed seed gives the same wood on every build. Adding, removing or reordering a draw in
    // the loop shifts the trees that follow.
    Engine::RandomStream random(21);
    // Refused places count as tries too, so the loop ends after at most 8400 even if the free
    // ground cannot hold 420 trees.
    for (int placed = 0, tries = 0; placed < kTrees && tries < kTrees * 20; ++tries) {
        const float x = random.Range(place.minX, place.maxX), z = random.Range(place.minZ, place.maxZ);
        if (!corridor.IsClear(x, z)) continue;
        const float height = random.Range(7.0f, 14.0f);
        if (random.Value() < 0.6f) SceneryMeshes::Pine(trees.At(x, z), {x, kGroundTop, z}, height, random);
        else SceneryMeshes::BroadTree(trees.At(x, z), {x, kGroundTop, z}, height * 0.8f, random);
        // A car that leaves the circuit meets the tree, and a pursuer cannot see through it.
        auto* trunk = Engine::SceneObject::Create("Trunk", trunks->GetTransform());
        // The 4 m box is placed by its middle, so 2 m up puts its foot on the grass.
        trunk->GetTransform()->SetPosition({x, kGroundTop + 2.0f, z});
        trunk->AddComponent<Engine::BoxCollider>()->SetSize({kTrunk, 4.0f, kTrunk});
        ++placed;
    }
    trees.Emit("Trees", parent);
    // The lay-by's gravel pad.
    MeshBuilder pad;
    // The pad lies 0.01 m above the grass and as much below the road's level, so it is not drawn
    // in the same plane as the grass.
    Band(pad, C::LayByAt() - 8, C::LayByAt() + 8, C::LayByOffset - 8, C::LayByOffset + 8, kGroundTop + 0.01f, GroundColours::Of(Orvik::GroundType::Gravel), 2.0f);
    SceneVisuals::AddPainted("Lay-by", pad.Build("Lay-by"), parent);
}

}  // namespace Content
