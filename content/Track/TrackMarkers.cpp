#include "content/Track/TrackMarkers.h"

#include <algorithm>
#include <cmath>

#include "content/Track/CourseRoad.h"
#include "content/Visuals/MeshBuilder.h"
#include "content/Visuals/SceneVisuals.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/Mesh.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"

namespace Content::TrackMarkers {

namespace {

using Engine::Color;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;

const Color kWhite{0.96f, 0.96f, 0.96f, 1};
const Color kBlack{0.08f, 0.08f, 0.09f, 1};
constexpr float kGateHeight = 5.4f;  // m, top of a gate's banner above the road

Quaternion Facing(const CoursePose& pose) { return Quaternion::Euler(0, pose.heading, 0); }

SceneObject* Marker(const std::string& name, Transform* parent, const Vector3& position, const Quaternion& rotation = {}) {
    auto* o = SceneObject::Create(name, parent);
    o->GetTransform()->SetPositionAndRotation(position, rotation);
    return o;
}

// A trigger box of `size` whose bottom lies on the object's position (or, `centred`, around it).
void AddTrigger(SceneObject& o, const Vector3& size, bool centred = false) {
    auto* box = o.AddComponent<Engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    box->SetCenter(centred ? Vector3::zero() : Vector3(0, size.y * 0.5f, 0));
    o.SetLayer(Engine::Physics::kIgnoreRaycastLayer);
}

// A drawn child of `o` in its local space; `glow` is light it gives off by itself.
void AddLook(SceneObject& o, const MeshBuilder& mesh, const std::string& name, const Color& glow = Color::black()) {
    auto* look = SceneObject::Create(name, o.GetTransform());
    look->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh.Build(name));
    auto material = std::make_shared<Engine::Material>(name, Color::white());
    material->emissionColor = glow;
    look->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({material});
}

// A checkered band `depth` m deep painted across `width` m of road.
void Checkers(MeshBuilder& paint, float width, float depth, float z) {
    const int across = std::max(4, static_cast<int>(width / 0.8f));
    const float cell = width / static_cast<float>(across);
    const int rows = std::max(1, static_cast<int>(depth / cell + 0.5f));
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < across; ++i) {
            const float x0 = -width * 0.5f + cell * static_cast<float>(i), z0 = z + cell * static_cast<float>(j);
            const float y = CourseRoad::kMarkingLift + 0.005f;
            paint.Quad({x0, y, z0}, {x0, y, z0 + cell}, {x0 + cell, y, z0 + cell}, {x0 + cell, y, z0}, Vector3::up(),
                       (i + j) % 2 ? kWhite : kBlack);
        }
}

// Two posts at the edges of `width` m of road and a banner across above it.
void Gate(MeshBuilder& gate, float width, const Color& banner, bool checkered) {
    const float x = width * 0.5f - 0.3f;
    for (float side : {-1.0f, 1.0f}) gate.Box({side * x, kGateHeight * 0.5f, 0}, {0.35f, kGateHeight, 0.35f}, kWhite);
    if (!checkered) {
        gate.Box({0, kGateHeight - 0.5f, 0}, {width - 0.6f, 1.0f, 0.25f}, banner);
        return;
    }
    const int cells = std::max(6, static_cast<int>((width - 0.6f) / 0.5f));
    const float cell = (width - 0.6f) / static_cast<float>(cells);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < cells; ++i)
            gate.Box({-x + cell * (static_cast<float>(i) + 0.5f), kGateHeight - 0.25f - 0.5f * static_cast<float>(row), 0},
                     {cell, 0.5f, 0.25f}, (i + row) % 2 ? kWhite : kBlack);
}

SceneObject* GatePoint(const std::string& name, Transform* parent, const CoursePose& pose, const Vector3& size,
                       const Color& banner, bool checkered) {
    auto* o = Marker(name, parent, pose.position, Facing(pose));
    AddTrigger(*o, size);
    MeshBuilder gate;
    Gate(gate, size.x, banner, checkered);
    AddLook(*o, gate, name + " Gate");
    // The posts are solid; the banner is high above any car.
    for (float side : {-1.0f, 1.0f}) {
        auto* post = SceneObject::Create(name + (side < 0 ? " Post Left" : " Post Right"), o->GetTransform());
        post->GetTransform()->SetLocalPosition({side * (size.x * 0.5f - 0.3f), kGateHeight * 0.5f, 0});
        post->AddComponent<Engine::BoxCollider>()->SetSize({0.35f, kGateHeight, 0.35f});
    }
    return o;
}

}  // namespace

SceneObject* AdditiveRoot() { return SceneObject::Create(AdditiveRootName); }

SceneObject* StartPoint(Transform* parent, float width) {
    auto* o = Marker("StartPoint", parent, Vector3::zero());
    MeshBuilder line;
    Checkers(line, width, 1.6f, -0.8f);
    AddLook(*o, line, "Start Line");
    return o;
}

SceneObject* CheckpointGroup(Transform* parent) { return SceneObject::Create(CheckpointGroupName, parent); }

SceneObject* Checkpoint(Transform* parent, int index, const CoursePose& pose, const Vector3& size) {
    return GatePoint("Checkpoint " + std::to_string(index), parent, pose, size, {0.16f, 0.46f, 0.95f, 1}, false);
}

SceneObject* ObjectivePoint(Transform* parent, const CoursePose& pose, const Vector3& size) {
    return GatePoint("RaceObjectivePoint", parent, pose, size, {0.98f, 0.55f, 0.1f, 1}, false);
}

SceneObject* FinishPoint(Transform* parent, const CoursePose& pose, const Vector3& size) {
    auto* o = GatePoint("RaceFinishPoint", parent, pose, size, kWhite, true);
    MeshBuilder line;
    Checkers(line, size.x - 0.6f, 1.6f, -0.8f);
    AddLook(*o, line, "Finish Line");
    return o;
}

SceneObject* FinishCameraPoint(Transform* parent, const CoursePose& pose, const Vector3& size) {
    auto* o = Marker("TrackFinishCameraPoint", parent, pose.position, Facing(pose));
    AddTrigger(*o, size);
    return o;
}

SceneObject* FinishCamera(Transform* parent, const Vector3& position, const Vector3& target) {
    auto* o = Marker("TrackFinishCameraController", parent, position);
    o->GetTransform()->LookAt(target);
    return o;
}

SceneObject* BoosterArea(Transform* parent, const CoursePose& pose, const Vector3& size) {
    auto* o = Marker("BoosterArea", parent, pose.position, Facing(pose));
    AddTrigger(*o, size);
    // Chevrons pointing the way, one every 3 m.
    MeshBuilder arrows;
    const float y = CourseRoad::kMarkingLift + 0.005f, half = size.x * 0.25f;
    for (float z = -size.z * 0.5f + 0.5f; z < size.z * 0.5f - 2.5f; z += 3.0f)
        for (float side : {-1.0f, 1.0f})
            arrows.Quad({side * half, y, z}, {0, y, z + 1.8f}, {0, y, z + 2.5f}, {side * half, y, z + 0.7f}, Vector3::up(),
                        {0.1f, 0.75f, 1.0f, 1});
    AddLook(*o, arrows, "Booster Arrows", {0.05f, 0.35f, 0.6f, 1});
    return o;
}

SceneObject* JumpArea(Transform* parent, const CoursePose& pose, const Vector3& size, float force) {
    (void)force;  // its component pushes the car up by this much
    auto* o = Marker("JumpArea", parent, pose.position, Facing(pose));
    AddTrigger(*o, size);
    // Warning stripes across the lip, on the ramp's incline.
    MeshBuilder stripes;
    const float y = CourseRoad::kMarkingLift + 0.005f, w = size.x * 0.5f;
    int i = 0;
    for (float z = -size.z * 0.5f; z < size.z * 0.5f - 0.01f; z += 0.5f, ++i) {
        const float z1 = std::min(z + 0.5f, size.z * 0.5f);
        stripes.Quad({-w, y + pose.grade * z, z}, {-w, y + pose.grade * z1, z1}, {w, y + pose.grade * z1, z1},
                     {w, y + pose.grade * z, z}, Vector3::up(), i % 2 ? kBlack : Color(1.0f, 0.82f, 0.1f, 1));
    }
    AddLook(*o, stripes, "Jump Stripes");
    return o;
}

SceneObject* NitroPickup(Transform* parent, int index, const Vector3& position, float seconds) {
    (void)seconds;  // its component gives this much nitro
    auto* o = Marker("NitroItem " + std::to_string(index), parent, position);
    AddTrigger(*o, {2.5f, 2.2f, 2.5f});
    MeshBuilder can;
    can.Frustum({0, 0.55f, 0}, 1.1f, 0.42f, 0.42f, 10, {0.2f, 0.9f, 0.3f, 1});
    can.Frustum({0, 1.65f, 0}, 0.25f, 0.2f, 0.2f, 8, kWhite);
    AddLook(*o, can, "Nitro Canister", {0.1f, 0.5f, 0.15f, 1});
    return o;
}

SceneObject* OutOfBoundsZone(Transform* parent, int id, const Zone& zone, float waitSeconds) {
    (void)waitSeconds;  // the countdown its component hands to the race
    auto* o = Marker("RaceGameOverPoint " + std::to_string(id), parent, zone.centre, zone.rotation);
    AddTrigger(*o, zone.size, true);
    return o;
}

SceneObject* StuckZone(Transform* parent, int index, const Zone& zone) {
    auto* o = Marker("VehicleStuckPoint " + std::to_string(index), parent, zone.centre, zone.rotation);
    AddTrigger(*o, zone.size, true);
    return o;
}

SceneObject* CameraUnfollowZone(Transform* parent, int index, const Zone& zone, UnfollowKind kind) {
    const char* what = kind == UnfollowKind::Sea ? "CameraUnfollowPoint Sea " : "CameraUnfollowPoint Sky ";
    auto* o = Marker(what + std::to_string(index), parent, zone.centre, zone.rotation);
    AddTrigger(*o, zone.size, true);
    return o;
}

SceneObject* Cinematic(Transform* parent, const std::vector<Shot>& shots) {
    auto* o = SceneObject::Create("TrackCinematicController", parent);
    for (size_t i = 0; i < shots.size(); ++i) {
        auto* shot = Marker("Shot " + std::to_string(i), o->GetTransform(), shots[i].position);
        shot->GetTransform()->LookAt(shots[i].target);
    }
    return o;
}

SceneObject* AIPath(Transform* parent, const std::vector<RoutePoint>& points) {
    auto* o = SceneObject::Create("AIPath", parent);
    for (size_t i = 0; i < points.size(); ++i) {
        auto* w = Marker("Waypoint " + std::to_string(i), o->GetTransform(), points[i].position);
        if (i + 1 < points.size()) {
            Vector3 ahead = points[i + 1].position - points[i].position;
            ahead.y = 0;
            if (ahead.SqrMagnitude() > 1e-6f) w->GetTransform()->SetRotation(Quaternion::LookRotation(ahead.Normalized()));
        }
    }
    return o;
}

SceneObject* PropSlot(Transform* parent, const std::string& kind, int index, const CoursePose& pose, const Vector3& position) {
    return Marker(kind + " Slot " + std::to_string(index), parent, position, Facing(pose));
}

SceneObject* BaseRoot() { return SceneObject::Create(BaseRootName); }

SceneObject* AmbientSound(Transform* parent, const std::string& name, std::shared_ptr<Engine::AudioClip> clip,
                          const Vector3& position, float volume, bool spatial) {
    auto* o = Marker(name, parent, position);
    auto* source = o->AddComponent<Engine::AudioSource>();
    source->clip = std::move(clip);
    source->loop = true;
    source->playOnAwake = true;
    source->volume = volume;
    source->spatialBlend = spatial ? 1.0f : 0.0f;
    source->minDistance = 30.0f;
    source->maxDistance = 400.0f;
    return o;
}

}  // namespace Content::TrackMarkers
