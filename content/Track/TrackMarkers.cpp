/*
 * Builds the scene objects that the race logic reads, working from poses, sizes and zones handed
 * in by the caller. A typical function poses an object with Marker, gives it a trigger, adds the
 * race component and hangs a drawn mesh below it. Links to managers are found by walking up from
 * the parent, so a root or group has to exist before the things that register with it; with no
 * manager above, the object is still made but stays unlinked. Shapes are laid out in the marker's
 * local space, x across the road and z along it.
 */
#include "content/Track/TrackMarkers.h"

#include <algorithm>
#include <cmath>

#include "content/Track/CourseRoad.h"
#include "content/Visuals/MeshBuilder.h"
#include "content/Visuals/SceneVisuals.h"
#include "engine/Animation/Timeline.h"
#include "engine/Animation/TimelineDirector.h"
#include "engine/Audio/AudioSource.h"
#include "engine/CameraRig/CameraShotTrack.h"
#include "engine/CameraRig/FramingBody.h"
#include "engine/CameraRig/OrbitAim.h"
#include "engine/CameraRig/VirtualCamera.h"
#include "engine/Core/Mathf.h"
#include "engine/Objects/Mesh.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Animation/Timeline.h"
#include "engine/Animation/TimelineDirector.h"
#include "engine/CameraRig/CameraShotTrack.h"
#include "engine/CameraRig/VirtualCamera.h"
#include "engine/Storage/Resources.h"
#include "korvanta/Core/BaseSceneController.h"
#include "korvanta/Core/ShadowSettingsController.h"
#include "korvanta/InRace/AdditiveTrackManager.h"
#include "korvanta/InRace/BaseTrackManager.h"
#include "korvanta/InRace/BaseTrackReferenceManager.h"
#include "korvanta/InRace/BoosterAreaController.h"
#include "korvanta/InRace/CameraUnfollowPointController.h"
#include "korvanta/InRace/CheckpointController.h"
#include "korvanta/InRace/CheckpointManager.h"
#include "korvanta/InRace/JumpAreaController.h"
#include "korvanta/InRace/NitroItemController.h"
#include "korvanta/InRace/RaceFinishPointController.h"
#include "korvanta/InRace/RaceGameOverPointController.h"
#include "korvanta/InRace/RaceObjectivePointController.h"
#include "korvanta/InRace/TrackFinishCameraPointController.h"
#include "korvanta/InRace/VehicleStuckPointController.h"
#include "orvik/GamePlay/AI/AIPath.h"
#include "orvik/GamePlay/AI/BaseAIConfigAsset.h"
#include "orvik/GamePlay/Controls/CarControllerInput.h"
#include "orvik/GamePlay/PlayerControl/GameController.h"
#include "orvik/GamePlay/PlayerControl/PlayerController.h"
#include "korvanta/Camera/FreeLookInput.h"
#include "korvanta/Camera/TrackCinematicController.h"
#include "korvanta/Camera/TrackFinishCameraController.h"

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
constexpr int kRestingCameraPriority = 0;   // the intro's and the finish camera's until the race moves them: below the race camera
constexpr float kIntroFieldOfView = 50.0f;  // degrees
constexpr float kFinishCameraDistance = 9.0f;  // m from the car it frames

// Takes the yaw alone, so markers stay upright on a slope. Whatever must follow the incline has to
// apply the pose's grade itself, as JumpArea does with its stripes.
Quaternion Facing(const CoursePose& pose) { return Quaternion::Euler(0, pose.heading, 0); }

// Parents first and poses second, with the position and rotation meant in world space, so callers
// pass course coordinates whatever the parent's own pose is.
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
    // The box is measured from its middle, so it is lifted by half its height to stand on the
    // road: a 4 m high box gets its centre at 2 m and spans 0 to 4 m.
    box->SetCenter(centred ? Vector3::zero() : Vector3(0, size.y * 0.5f, 0));
    o.SetLayer(Engine::Physics::kIgnoreRaycastLayer);
}

// A drawn child of `o` in its local space; `glow` is light it gives off by itself.
void AddLook(SceneObject& o, const MeshBuilder& mesh, const std::string& name, const Color& glow = Color::black()) {
    auto* look = SceneObject::Create(name, o.GetTransform());
    look->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh.Build(name));
    // The base colour is white so that the colours stored in the mesh show unchanged. Each look
    // gets a material of its own, so setting the glow here touches no other object.
    auto material = std::make_shared<Engine::Material>(name, Color::white());
    material->emissionColor = glow;
    look->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({material});
}

// A checkered band `depth` m deep painted across `width` m of road.
void Checkers(MeshBuilder& paint, float width, float depth, float z) {
    // The cell count is rounded down and the cell then stretched to fill the width exactly. For 10
    // m of road, 10 / 0.8 gives 12 cells of 0.833 m. At least 4 cells are painted on a narrow
    // road.
    const int across = std::max(4, static_cast<int>(width / 0.8f));
    const float cell = width / static_cast<float>(across);
    // Rounded to the nearest whole row of square cells, so the band is close to `depth` but seldom
    // equal to it: 1.6 m with 0.833 m cells gives 2 rows, 1.67 m deep.
    const int rows = std::max(1, static_cast<int>(depth / cell + 0.5f));
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < across; ++i) {
            // `z` is the near edge of the band, not its middle. Callers pass minus half the depth
            // to centre the line on the marker.
            const float x0 = -width * 0.5f + cell * static_cast<float>(i), z0 = z + cell * static_cast<float>(j);
            // Lies 5 mm above the height of the road markings, so that the two surfaces do not
            // flicker where they overlap.
            const float y = CourseRoad::kMarkingLift + 0.005f;
            paint.Quad({x0, y, z0}, {x0, y, z0 + cell}, {x0 + cell, y, z0 + cell}, {x0 + cell, y, z0}, Vector3::up(),
                       (i + j) % 2 ? kWhite : kBlack);
        }
}

// Two posts at the edges of `width` m of road and a banner across above it.
void Gate(MeshBuilder& gate, float width, const Color& banner, bool checkered) {
    // The post centres stand 0.3 m inside the edges: on 12 m of road they are at x = -5.7 and 5.7.
    // GatePoint repeats this sum for the solid posts, so the two must change together.
    const float x = width * 0.5f - 0.3f;
    for (float side : {-1.0f, 1.0f}) gate.Box({side * x, kGateHeight * 0.5f, 0}, {0.35f, kGateHeight, 0.35f}, kWhite);
    if (!checkered) {
        // The banner is 1 m high with its centre half a metre below the top, so it covers 4.4 to
        // 5.4 m and runs from post centre to post centre.
        gate.Box({0, kGateHeight - 0.5f, 0}, {width - 0.6f, 1.0f, 0.25f}, banner);
        return;
    }
    // Cells are about half a metre wide, stretched to fill the span: on 12 m of road the span is
    // 11.4 m, which gives 22 cells of 0.518 m. The minimum of 6 keeps the pattern readable on a
    // narrow gate.
    const int cells = std::max(6, static_cast<int>((width - 0.6f) / 0.5f));
    const float cell = (width - 0.6f) / static_cast<float>(cells);
    // Row 0 is centred at 5.15 m and row 1 at 4.65 m, so the two half-metre rows together fill the
    // same 4.4 to 5.4 m as the plain banner.
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < cells; ++i)
            gate.Box({-x + cell * (static_cast<float>(i) + 0.5f), kGateHeight - 0.25f - 0.5f * static_cast<float>(row), 0},
                     {cell, 0.5f, 0.25f}, (i + row) % 2 ? kWhite : kBlack);
}

// Shared base of the checkpoint, objective and finish gates. `size.x` sets the trigger's width,
// the drawn gate and the solid posts alike, which keeps the three in line. The race component is
// left to the caller, who adds it to the returned object.
SceneObject* GatePoint(const std::string& name, Transform* parent, const CoursePose& pose, const Vector3& size,
                       const Color& banner, bool checkered) {
    auto* o = Marker(name, parent, pose.position, Facing(pose));
    AddTrigger(*o, size);
    MeshBuilder gate;
    Gate(gate, size.x, banner, checkered);
    AddLook(*o, gate, name + " Gate");
    // The posts are solid; the banner is high above any car.
    for (float side : {-1.0f, 1.0f}) {
        // The posts are separate children because the marker's own collider is a trigger that cars
        // drive through. These boxes are not triggers, and they are not moved to the layer that
        // ground queries skip.
        auto* post = SceneObject::Create(name + (side < 0 ? " Post Left" : " Post Right"), o->GetTransform());
        post->GetTransform()->SetLocalPosition({side * (size.x * 0.5f - 0.3f), kGateHeight * 0.5f, 0});
        post->AddComponent<Engine::BoxCollider>()->SetSize({0.35f, kGateHeight, 0.35f});
    }
    return o;
}

// The component of type T on `parent` or above it; null when there is none.
template <class T>
T* Above(Transform* parent) {
    // Begins with `parent` itself, so a component on the direct parent is found, and the nearest
    // one wins. A null parent skips the loop and gives null.
    for (Transform* t = parent; t; t = t->Parent())
        if (T* c = t->GetSceneObject()->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace

// Make this before the start point, checkpoint group, finish camera and cinematic, and put those
// below it: they look for this component above them when they are made, and nothing links them
// later.
SceneObject* AdditiveRoot() {
    auto* root = SceneObject::Create(AdditiveRootName);
    root->AddComponent<Korvanta::AdditiveTrackManager>();
    return root;
}

SceneObject* StartPoint(Transform* parent, float width) {
    // The zero position is in world space, so the start stays at the origin even under a parent
    // that has been moved.
    auto* o = Marker("StartPoint", parent, Vector3::zero());
    if (auto* manager = Above<Korvanta::AdditiveTrackManager>(parent)) manager->startPoint = o->GetTransform();
    MeshBuilder line;
    // Starting at -0.8 with a depth of 1.6 centres the painted band on the start point.
    Checkers(line, width, 1.6f, -0.8f);
    AddLook(*o, line, "Start Line");
    return o;
}

SceneObject* CheckpointGroup(Transform* parent) {
    auto* o = SceneObject::Create(CheckpointGroupName, parent);
    // Checkpoints file themselves in this component's list, so the group must be made before them
    // and passed as their parent or an ancestor.
    auto* checkpoints = o->AddComponent<Korvanta::CheckpointManager>();
    if (auto* manager = Above<Korvanta::AdditiveTrackManager>(parent)) manager->checkpointManager = checkpoints;
    return o;
}

SceneObject* Checkpoint(Transform* parent, int index, const CoursePose& pose, const Vector3& size) {
    auto* o = GatePoint("Checkpoint " + std::to_string(index), parent, pose, size, {0.16f, 0.46f, 0.95f, 1}, false);
    auto* checkpoint = o->AddComponent<Korvanta::CheckpointController>();
    if (auto* manager = Above<Korvanta::CheckpointManager>(parent)) {
        // The list grows to fit the index, so checkpoints may be made in any order: index 3 on a
        // list of 1 makes it 4 long, and entries 1 and 2 stay empty until their own calls fill
        // them. The index must be 0 or more, and a repeated one replaces the earlier entry.
        if (static_cast<int>(manager->checkpoints.size()) <= index) manager->checkpoints.resize(static_cast<size_t>(index) + 1);
        manager->checkpoints[static_cast<size_t>(index)] = checkpoint;
    }
    return o;
}

SceneObject* ObjectivePoint(Transform* parent, const CoursePose& pose, const Vector3& size) {
    auto* o = GatePoint("RaceObjectivePoint", parent, pose, size, {0.98f, 0.55f, 0.1f, 1}, false);
    o->AddComponent<Korvanta::RaceObjectivePointController>();
    return o;
}

SceneObject* FinishPoint(Transform* parent, const CoursePose& pose, const Vector3& size) {
    auto* o = GatePoint("RaceFinishPoint", parent, pose, size, kWhite, true);
    o->AddComponent<Korvanta::RaceFinishPointController>();
    MeshBuilder line;
    // The line is 0.6 m narrower than the gate, so it ends at the post centres and does not run
    // out past them.
    Checkers(line, size.x - 0.6f, 1.6f, -0.8f);
    AddLook(*o, line, "Finish Line");
    return o;
}

SceneObject* FinishCameraPoint(Transform* parent, const CoursePose& pose, const Vector3& size) {
    auto* o = Marker("TrackFinishCameraPoint", parent, pose.position, Facing(pose));
    // There is no drawn look here, so the point is invisible to the player and acts through its
    // trigger alone.
    AddTrigger(*o, size);
    o->AddComponent<Korvanta::TrackFinishCameraPointController>();
    return o;
}

SceneObject* FinishCamera(Transform* parent, const Vector3& position, const Vector3& target) {
    auto* o = Marker("TrackFinishCameraController", parent, position);
    // The aim is worked out from the object's position, so it has to follow the placing done by
    // Marker.
    o->GetTransform()->LookAt(target);
    auto* vcam = o->AddComponent<Engine::VirtualCamera>();
    vcam->priority = kRestingCameraPriority;
    auto* body = o->AddComponent<Engine::FramingBody>();
    body->cameraDistance = kFinishCameraDistance;
    body->xDamping = body->yDamping = body->zDamping = 0.3f;
    // Turned by the free look's drags directly (the race end runs in slow motion).
    auto* orbit = o->AddComponent<Engine::OrbitAim>();
    orbit->horizontalAxis = {0.0f, -180.0f, 180.0f, true, 0.0f};
    orbit->verticalAxis = {15.0f, 0.0f, 60.0f, false, 0.0f};
    // The orbit starts out looking the way the designer pointed the camera at the finish line.
    const Vector3 view = target - position;
    // The level distance to the target. Together with the drop in height it gives the pitch below,
    // whatever compass direction the camera looks in.
    const float across = std::sqrt(view.x * view.x + view.z * view.z);
    auto* look = SceneObject::Create("Free Look", o->GetTransform());
    // Switched off before the component goes on, so the free look starts out inactive. Nothing in
    // this function switches it on again.
    look->SetActive(false);
    auto* freeLook = look->AddComponent<Korvanta::Camera::FreeLookInput>();
    freeLook->virtualCamera = vcam;
    // The yaw counts from +Z towards +X, so x comes first in the call: a view along +Z gives 0
    // degrees and one along +X gives 90.
    freeLook->camDefaultXValue = std::atan2(view.x, view.z) * Engine::Mathf::Rad2Deg;
    // The height is negated so that looking down is positive. From 6 m up to a target 1 m high and
    // 10 m away, the drop of 5 gives about 26.6 degrees. The clamp keeps the start between 5 and
    // 40 degrees, so a steeper or an upward view is not copied exactly.
    freeLook->camDefaultYValue = std::clamp(std::atan2(-view.y, across) * Engine::Mathf::Rad2Deg, 5.0f, 40.0f);
    freeLook->defaultFOV = 45.0f;
    auto* finish = o->AddComponent<Korvanta::Camera::TrackFinishCameraController>();
    finish->virtualCamera = vcam;
    finish->freeLookInput = freeLook;
    if (auto* manager = Above<Korvanta::AdditiveTrackManager>(parent)) manager->trackFinishCameraController = finish;
    return o;
}

SceneObject* BoosterArea(Transform* parent, const CoursePose& pose, const Vector3& size) {
    auto* o = Marker("BoosterArea", parent, pose.position, Facing(pose));
    AddTrigger(*o, size);
    o->AddComponent<Korvanta::BoosterAreaController>();
    // Chevrons pointing the way, one every 3 m.
    MeshBuilder arrows;
    // A quarter of the width to each side, so the chevrons cover the middle half of the area and
    // leave its edges bare.
    const float y = CourseRoad::kMarkingLift + 0.005f, half = size.x * 0.25f;
    // A chevron's tip lies 2.5 m past its start, so the limit keeps the tips inside the area. With
    // a 12 m area z takes -5.5, -2.5 and 0.5, and the last tip is at 3.0. An area 3 m long or
    // shorter gets no chevrons.
    for (float z = -size.z * 0.5f + 0.5f; z < size.z * 0.5f - 2.5f; z += 3.0f)
        for (float side : {-1.0f, 1.0f})
            arrows.Quad({side * half, y, z}, {0, y, z + 1.8f}, {0, y, z + 2.5f}, {side * half, y, z + 0.7f}, Vector3::up(),
                        {0.1f, 0.75f, 1.0f, 1});
    AddLook(*o, arrows, "Booster Arrows", {0.05f, 0.35f, 0.6f, 1});
    return o;
}

SceneObject* JumpArea(Transform* parent, const CoursePose& pose, const Vector3& size, float force) {
    auto* o = Marker("JumpArea", parent, pose.position, Facing(pose));
    AddTrigger(*o, size);
    auto* jump = o->AddComponent<Korvanta::JumpAreaController>();
    jump->force = force;
    jump->forceDirection = Vector3::up();
    // Warning stripes across the lip, on the ramp's incline.
    MeshBuilder stripes;
    // The marker is level, so the stripes get their slope from the grade, the rise per metre. With
    // a grade of 0.2 and 4 m of depth they run from 0.4 m below the marker's height to 0.4 m above
    // it.
    const float y = CourseRoad::kMarkingLift + 0.005f, w = size.x * 0.5f;
    int i = 0;
    // The 1 cm tolerance stops rounding in the repeated sum from adding a sliver of a stripe at
    // the end.
    for (float z = -size.z * 0.5f; z < size.z * 0.5f - 0.01f; z += 0.5f, ++i) {
        // Cuts the last stripe off at the area's edge: with 1.2 m of depth the stripes start at
        // -0.6, -0.1 and 0.4, and the third is just 0.2 m deep.
        const float z1 = std::min(z + 0.5f, size.z * 0.5f);
        stripes.Quad({-w, y + pose.grade * z, z}, {-w, y + pose.grade * z1, z1}, {w, y + pose.grade * z1, z1},
                     {w, y + pose.grade * z, z}, Vector3::up(), i % 2 ? kBlack : Color(1.0f, 0.82f, 0.1f, 1));
    }
    AddLook(*o, stripes, "Jump Stripes");
    return o;
}

SceneObject* NitroPickup(Transform* parent, int index, const Vector3& position, float seconds) {
    auto* o = Marker("NitroItem " + std::to_string(index), parent, position);
    // Much wider than the canister, whose radius is 0.42 m, so a car that passes close by still
    // collects it. The box starts at the road although the canister floats 0.55 m above it.
    AddTrigger(*o, {2.5f, 2.2f, 2.5f});
    o->AddComponent<Korvanta::NitroItemController>()->boostAmountInSeconds = seconds;
    MeshBuilder can;
    can.Frustum({0, 0.55f, 0}, 1.1f, 0.42f, 0.42f, 10, {0.2f, 0.9f, 0.3f, 1});
    can.Frustum({0, 1.65f, 0}, 0.25f, 0.2f, 0.2f, 8, kWhite);
    AddLook(*o, can, "Nitro Canister", {0.1f, 0.5f, 0.15f, 1});
    return o;
}

SceneObject* OutOfBoundsZone(Transform* parent, int id, const Zone& zone, float waitSeconds) {
    auto* o = Marker("RaceGameOverPoint " + std::to_string(id), parent, zone.centre, zone.rotation);
    // A zone is given by its middle and may be tilted, so the box is centred on the object and not
    // stood on it as the road triggers are.
    AddTrigger(*o, zone.size, true);
    auto* point = o->AddComponent<Korvanta::RaceGameOverPointController>();
    point->id = id;
    point->waitTime = waitSeconds;
    return o;
}

SceneObject* StuckZone(Transform* parent, int index, const Zone& zone) {
    auto* o = Marker("VehicleStuckPoint " + std::to_string(index), parent, zone.centre, zone.rotation);
    AddTrigger(*o, zone.size, true);
    o->AddComponent<Korvanta::VehicleStuckPointController>();
    return o;
}

SceneObject* CameraUnfollowZone(Transform* parent, int index, const Zone& zone, UnfollowKind kind) {
    const char* what = kind == UnfollowKind::Sea ? "CameraUnfollowPoint Sea " : "CameraUnfollowPoint Sky ";
    auto* o = Marker(what + std::to_string(index), parent, zone.centre, zone.rotation);
    AddTrigger(*o, zone.size, true);
    // The same test picks the object's name and the material type, so the two agree. Any kind
    // other than Sea counts as Sky.
    o->AddComponent<Korvanta::CameraUnfollowPointController>()->unfollowMaterialType =
        kind == UnfollowKind::Sea ? Korvanta::CameraUnfollowPointController::UnfollowMaterialType::Sea
                                  : Korvanta::CameraUnfollowPointController::UnfollowMaterialType::Sky;
    return o;
}

// Lays the shots end to end on one camera track. With durations of 2 and 3 s the first runs from 0
// to 2 and the second from 2 to 5. An empty list still makes the controller and a timeline, whose
// track then holds no shots.
SceneObject* Cinematic(Transform* parent, const std::vector<Shot>& shots) {
    auto* o = SceneObject::Create("TrackCinematicController", parent);
    auto* controller = o->AddComponent<Korvanta::Camera::TrackCinematicController>();
    if (auto* manager = Above<Korvanta::AdditiveTrackManager>(parent)) manager->trackCinematicController = controller;
    auto track = std::make_shared<Engine::CameraShotTrack>();
    double at = 0;  // s into the intro
    for (size_t i = 0; i < shots.size(); ++i) {
        auto* shot = Marker("Shot " + std::to_string(i), o->GetTransform(), shots[i].position);
        shot->GetTransform()->LookAt(shots[i].target);
        auto* vcam = shot->AddComponent<Engine::VirtualCamera>();
        vcam->priority = kRestingCameraPriority;
        vcam->lens.fieldOfView = kIntroFieldOfView;
        track->shots.push_back({at, at + shots[i].duration, vcam});
        at += shots[i].duration;
        // Filled in the same loop as the track, so the controller's cameras and the track's shots
        // share one order.
        controller->virtualCameras.emplace_back(vcam);
    }
    auto timeline = std::make_shared<Engine::Timeline>();
    timeline->tracks.push_back(track);
    auto* director = o->AddComponent<Engine::TimelineDirector>();
    director->timeline = timeline;
    controller->playableDirector = director;
    return o;
}

SceneObject* AIPath(Transform* parent, const std::vector<RoutePoint>& points) {
    auto* o = SceneObject::Create("AIPath", parent);
    auto* path = o->AddComponent<Orvik::AIPath>();
    path->LoopedPath = false;
    path->AIConfigAsset = Engine::Resources::Load<Orvik::BaseAIConfigAsset>(RouteDriverConfig);
    for (size_t i = 0; i < points.size(); ++i) {
        auto* w = Marker("Waypoint " + std::to_string(i), o->GetTransform(), points[i].position);
        if (i + 1 < points.size()) {
            Vector3 ahead = points[i + 1].position - points[i].position;
            // Flattened so that waypoints turn with the route but do not tilt on hills.
            ahead.y = 0;
            // Points less than 1 mm apart on the level give no usable direction, and normalising
            // one would yield garbage, so such a waypoint keeps its default rotation. The last
            // waypoint keeps it too, having no successor.
            if (ahead.SqrMagnitude() > 1e-6f) w->GetTransform()->SetRotation(Quaternion::LookRotation(ahead.Normalized()));
        }
        // The values go in by position, the two overtaking widths before the speed limit, which is
        // not the order in which RoutePoint declares them.
        path->Waypoints.push_back({w->GetTransform(), points[i].overtakeLeft, points[i].overtakeRight, points[i].speedLimit});
    }
    return o;
}

// Only the heading is taken from `pose`. The place comes from `position`, so a slot can lie off
// the course line and still face along the road.
SceneObject* PropSlot(Transform* parent, const std::string& kind, int index, const CoursePose& pose, const Vector3& position) {
    return Marker(kind + " Slot " + std::to_string(index), parent, position, Facing(pose));
}

// The reference manager is made first because the parts that follow are entered in it. Ambient
// sounds look for it above them later, so they belong under this root.
SceneObject* BaseRoot(Korvanta::Common::BaseSceneName place) {
    auto* root = SceneObject::Create(BaseRootName);
    auto* refs = root->AddComponent<Korvanta::BaseTrackReferenceManager>();
    refs->gameController = root->AddComponent<Orvik::GameController>();
    auto* marker = root->AddComponent<Korvanta::BaseSceneController>();
    marker->baseSceneName = place;
    refs->baseSceneController = marker;
    auto* shadows = root->AddComponent<Korvanta::ShadowSettingsController>();
    shadows->shadowDistance = 90.0f;  // the road ahead of the car, its shadow and the nearest scenery
    shadows->cascadeCount = 3;
    // The person at the keyboard or gamepad, whom the spawner hands the car.
    auto* player = SceneObject::Create("Player", root->GetTransform());
    auto* controller = player->AddComponent<Orvik::PlayerController>();
    // The input component sits on the player's object and is also listed with the controller,
    // which is the one link between the two made here.
    controller->InitializeObjects.emplace_back(player->AddComponent<Orvik::CarControllerInput>());
    // Added last, when the game controller and the scene marker are already entered in the
    // references it is given.
    root->AddComponent<Korvanta::BaseTrackManager>()->baseTrackReferenceManager = refs;
    return root;
}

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
    // Listed with the base root's references when there is one above. Without it the sound still
    // loops, but it is missing from the list through which ambient sounds are reached as a group.
    if (auto* refs = Above<Korvanta::BaseTrackReferenceManager>(parent)) refs->audioSources.emplace_back(source);
    return o;
}

}  // namespace Content::TrackMarkers
