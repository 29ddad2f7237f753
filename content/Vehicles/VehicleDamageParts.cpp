#include "content/Vehicles/VehicleDamageParts.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/Core/AnimationCurve.h"
#include "engine/Objects/Mesh.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/PrimitiveMeshes.h"
#include "orvik/GamePlay/Damage/DetachableObject.h"
#include "orvik/GamePlay/Damage/GlassDO.h"
#include "orvik/GamePlay/Damage/MoveableDO.h"
#include "orvik/GamePlay/Damage/VehicleDamageController.h"

namespace Content {

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Orvik::DetachableObject;
using Orvik::PartJoint;

// Damage thresholds of the panels (damage points: a head-on hit deals about 0.6 x the impact speed
// in m/s at a check point next to it). A front bumper survives a 10 m/s crash and hangs loose
// after 15 m/s.
constexpr float kBumperLooseForce = 8.5f;
constexpr float kHoodLooseForce = 30.0f;
constexpr float kTrunkLooseForce = 30.0f;
constexpr float kDoorLooseForce = 25.0f;
constexpr float kGlassHealth = 12.0f;

SceneObject* Child(SceneObject& root, const char* name) {
    Engine::Transform* t = root.GetTransform()->Find(name);
    return t ? t->GetSceneObject() : nullptr;
}

Vector3 MeshSize(const SceneObject& panel) {
    auto* filter = panel.GetComponent<Engine::MeshFilter>();
    return filter && filter->SharedMesh() ? filter->SharedMesh()->GetBounds().Size() : Vector3{};
}

PartJoint Hinge(const Vector3& anchor, const Vector3& axis, float minLimit, float maxLimit) {
    PartJoint j;
    j.hingeAnchor = anchor;
    j.hingeAxis = axis;
    j.useLimits = true;
    j.minLimit = minLimit;
    j.maxLimit = maxLimit;
    j.bounciness = 0.2f;
    return j;
}

DetachableObject* Detachable(SceneObject& panel, float mass, float looseForce, float breakForce,
                             std::vector<PartJoint> joints, std::vector<Vector3> checkPoints) {
    auto* d = panel.AddComponent<DetachableObject>();
    d->Mass = mass;
    d->LooseForce = looseForce;
    d->BreakForce = breakForce;
    d->AngularDrag = 0.5f;
    d->Joints = std::move(joints);
    d->DamageCheckPoints = std::move(checkPoints);
    return d;
}

void AddController(SceneObject& root) {
    auto* damage = root.AddComponent<Orvik::VehicleDamageController>();
    // Full strength at the hit, easing out to nothing at the edge of the radius.
    damage->DamageDistanceCurve = std::make_shared<Engine::AnimationCurve>(Engine::AnimationCurve::EaseInOut(0, 1, 1, 0));
}

// Bumpers hang from either end once loose and swing out to the side.
void AddBumper(SceneObject* bumper, float facing) {
    if (!bumper) return;
    const Vector3 size = MeshSize(*bumper);
    auto* collider = bumper->AddComponent<Engine::MeshCollider>();
    collider->SetConvex(true);
    collider->SetSharedMesh(bumper->GetComponent<Engine::MeshFilter>()->SharedMesh());
    const float half = size.x * 0.5f;
    auto* part = Detachable(*bumper, 6.0f, kBumperLooseForce, 600.0f,
               {Hinge({-half, 0, 0}, {0, 1, 0}, facing > 0 ? -70.0f : 0.0f, facing > 0 ? 0.0f : 70.0f),
                Hinge({half, 0, 0}, {0, 1, 0}, facing > 0 ? 0.0f : -70.0f, facing > 0 ? 70.0f : 0.0f)},
               {{-half + 0.1f, 0, 0}, {0, 0, 0}, {half - 0.1f, 0, 0}});
    // A hanging bumper swings clear of what it hit instead of being wedged against it.
    part->DisableCollidersBeetwenLoseAndDetach = true;
}

// Number plate on the front face of the front bumper, part of it: it hangs and comes off with the
// bumper.
void AddPlate(SceneObject* bumper, const VehicleDescription& d) {
    if (!bumper) return;
    const Vector3 bumperSize = MeshSize(*bumper);
    const Vector3 size{0.52f, 0.11f, 0.01f};
    auto* plate = SceneObject::Create("Number Plate", bumper->GetTransform());
    // Standing its whole thickness proud of the bumper's face, so the two never fight for a pixel.
    plate->GetTransform()->SetLocalPosition({0, 0, (bumperSize.z + size.z) * 0.5f});
    plate->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::PrimitiveMeshes::Box(size, 2));
    auto* view = plate->AddComponent<Engine::MeshRenderer>();
    view->SetSharedMaterials({std::make_shared<Engine::Material>(d.id + " plate", Engine::Color{0.92f, 0.92f, 0.88f})});
    // Off while attached, so that the bumper alone meets what the car hits; the bumper switches it
    // on when it comes off, and the plate lands with it.
    auto* collider = plate->AddComponent<Engine::BoxCollider>();
    collider->SetSize(size);
    collider->SetEnabled(false);
}

// Hood: hinged at the windscreen, opening upwards; at speed its spring lifts it and it can tear off.
void AddHood(SceneObject* hood) {
    if (!hood) return;
    const Vector3 size = MeshSize(*hood);
    hood->AddComponent<Engine::BoxCollider>()->SetSize(size);
    PartJoint hinge = Hinge({0, 0, -size.z * 0.5f}, {1, 0, 0}, -70.0f, 0.0f);
    hinge.useSpring = true;
    hinge.springForce = 20.0f;
    hinge.springDamper = 2.0f;
    hinge.springTargetPosition = 0.0f;
    hinge.UseDetachSpeed = true;
    hinge.springForceMaxSpeed = 400.0f;
    hinge.springTargetPositionMaxSpeed = -60.0f;
    hinge.maxDetachSpeed = 30.0f;
    hinge.carDirection = 1;
    hinge.DetachTime = 3.0f;
    const float x = size.x * 0.4f, z = size.z * 0.4f;
    Detachable(*hood, 12.0f, kHoodLooseForce, 1500.0f, {hinge}, {{-x, 0, z}, {x, 0, z}, {0, 0, 0}, {-x, 0, -z}, {x, 0, -z}});
}

// Trunk lid: hinged at the rear window, opening upwards.
void AddTrunk(SceneObject* trunk) {
    if (!trunk) return;
    const Vector3 size = MeshSize(*trunk);
    trunk->AddComponent<Engine::BoxCollider>()->SetSize(size);
    const float x = size.x * 0.4f, z = size.z * 0.4f;
    Detachable(*trunk, 8.0f, kTrunkLooseForce, 1200.0f, {Hinge({0, 0, size.z * 0.5f}, {1, 0, 0}, 0.0f, 70.0f)},
               {{-x, 0, -z}, {x, 0, -z}, {0, 0, 0}});
}

// Doors: hinged at their front edge, the rear edge swinging outwards.
void AddDoor(SceneObject* door, float side) {
    if (!door) return;
    const Vector3 size = MeshSize(*door);
    door->AddComponent<Engine::BoxCollider>()->SetSize(size);
    const float z = size.z * 0.4f, y = size.y * 0.3f;
    Detachable(*door, 18.0f, kDoorLooseForce, 2500.0f,
               {Hinge({0, 0, size.z * 0.5f}, {0, 1, 0}, side < 0 ? 0.0f : -75.0f, side < 0 ? 75.0f : 0.0f)},
               {{0, y, z}, {0, y, -z}, {0, -y, 0}});
}

void AddBreakables(SceneObject& root) {
    if (Engine::Transform* glass = root.GetTransform()->Find("Cabin/Glass"))
        glass->GetSceneObject()->AddComponent<Orvik::GlassDO>()->Health = kGlassHealth;
}

// Side mirrors on the cabin's flanks at the front of the side windows: knocked back by hits, put
// back by a repair.
void AddMirrors(SceneObject& root, const VehicleDescription& d) {
    SceneObject* cabin = Child(root, "Cabin");
    if (!cabin) return;
    auto* renderer = cabin->GetComponent<Engine::MeshRenderer>();
    const Vector3 size{0.12f, 0.1f, 0.06f};
    const float y = cabin->GetTransform()->LocalPosition().y - d.cabinSize.y * 0.5f + size.y;  // at the window's foot
    const float z = d.cabinZ + d.cabinSize.z * 0.5f - 0.1f;
    for (float side : {-1.0f, 1.0f}) {
        auto* mirror = SceneObject::Create(side < 0 ? "Mirror L" : "Mirror R", root.GetTransform());
        mirror->GetTransform()->SetLocalPosition({side * (d.cabinSize.x + size.x) * 0.5f, y, z});
        mirror->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::PrimitiveMeshes::Box(size, 2));
        auto* view = mirror->AddComponent<Engine::MeshRenderer>();
        if (renderer) view->SetSharedMaterials(renderer->SharedMaterials());
        mirror->AddComponent<Orvik::MoveableDO>()->Health = 20.0f;
    }
}

}  // namespace

void AddDamageParts(SceneObject& root, const VehicleDescription& d) {
    AddController(root);
    AddBumper(Child(root, "Bumper Front"), 1.0f);
    AddPlate(Child(root, "Bumper Front"), d);
    AddBumper(Child(root, "Bumper Rear"), -1.0f);
    AddHood(Child(root, "Hood"));
    AddTrunk(Child(root, "Trunk"));
    AddDoor(Child(root, "Door FL"), -1.0f);
    AddDoor(Child(root, "Door RL"), -1.0f);
    AddDoor(Child(root, "Door FR"), 1.0f);
    AddDoor(Child(root, "Door RR"), 1.0f);
    AddBreakables(root);
    AddMirrors(root, d);
}

}  // namespace Content
