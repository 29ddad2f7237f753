/*
 * Turns collisions into dents, part damage and loosened panels, and repairs them. OnCollision
 * queues one event per contact; ChecDamageQueue feeds them to DoSetDamage, which moves vertex
 * copies, keeps the largest hit per part, and pushes or loosens parts at once. FinalizeDamage then
 * writes meshes, colliders and health back once per pass. A repair returns everything to the state
 * recorded by Start, either in one go or as a routine spread over frames. Start must therefore run
 * before collisions and repairs.
 */
#include "orvik/GamePlay/Damage/VehicleDamageController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/Mathf.h"
#include "engine/Core/Quaternion.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Transform.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Runtime/Time.h"
#include "orvik/GamePlay/Damage/DamageableObject.h"
#include "orvik/GamePlay/Damage/DetachableObject.h"
#include "orvik/GamePlay/Damage/MeshDent.h"
#include "orvik/GamePlay/Damage/MoveableDO.h"
#include "orvik/Utils/ActionExtentions.h"
#include "orvik/Utils/TransformExtensions.h"

namespace Orvik {

using Engine::Vector3;

namespace {

constexpr float kImpulseScale = 0.001f;  // N·s to the scale of a relative velocity
constexpr float kMinUsefulness = 0.02f;  // events that hit this glancingly do nothing at all

template <class T>
bool Contains(const std::vector<Engine::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [&](const Engine::Ref<T>& r) { return r.Get() == item; });
}

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

VehicleDamageController::VehicleDamageController()
    : SmoothRestoreCurve({Engine::Keyframe{0.0f, 0.0f, -0.8f, -0.8f, 0.0f, 0.8f},
                          Engine::Keyframe{1.0f, 1.0f, -1.4f, -1.4f, 0.7f, -0.1f}}) {}

// --- start-up -------------------------------------------------------------------------------

void VehicleDamageController::Start() {
    _tr = GetTransform();
    _rb = GetComponent<Engine::Rigidbody>();
    // Kept because panels take their mass off this body when they come loose; a repair sets this
    // value again.
    _initialMass = _rb ? _rb->Mass() : 0.0f;
    FindDeformableMeshes();
    FindParts();
    // Runs last, since it averages the meshes found above and falls back on the body.
    ComputeLocalCenterPoint();
}

bool VehicleDamageController::IsIgnored(const Engine::Transform* transform) const {
    for (const auto& ignored : IgnoreFindInChildsMeshesAndColliders)
        if (ignored && TransformExtensions::CheckParent(*transform, *ignored)) return true;
    return false;
}

// Works in two passes. Mesh filters come first, each bringing along the mesh collider on its own
// object; mesh colliders not taken that way then get records of their own, so that shapes without
// a visible mesh dent too.
void VehicleDamageController::FindDeformableMeshes() {
    _damageableMeshes.clear();
    for (Engine::MeshFilter* filter : GetComponentsInChildren<Engine::MeshFilter>()) {
        if (Contains(IgnoreDeformMeshes, filter) || !filter->SharedMesh() || IsIgnored(filter->GetTransform())) continue;
        DamageMeshData record;
        record.Transform = filter->GetTransform();
        record.Mesh = filter->GetMesh();
        auto* collider = filter->GetComponent<Engine::MeshCollider>();
        if (collider && !Contains(IgnoreDeformColliders, collider)) {
            // Collider and visible mesh share one mesh, so a single write-back serves both.
            collider->SetSharedMesh(record.Mesh);
            record.MeshCollider = collider;
        }
        // InitialVerts is the built shape a repair returns to and is not changed later. Verts is
        // the working copy that hits move between write-backs.
        record.InitialVerts = record.Mesh->Vertices();
        record.Verts = record.Mesh->Vertices();
        _damageableMeshes.push_back(std::move(record));
    }
    if (_damageableMeshes.empty())
        Engine::Log::Error("DeformMeshes not found (Maybe the 'Read/Write Enabled' checkbox is disabled)");

    const size_t fromFilters = _damageableMeshes.size();
    for (Engine::MeshCollider* collider : GetComponentsInChildren<Engine::MeshCollider>()) {
        if (Contains(IgnoreDeformColliders, collider) || !collider->SharedMesh() || IsIgnored(collider->GetTransform()))
            continue;
        bool taken = false;
        // Looks at the filter records alone, since those are the ones that may already hold this
        // collider. A second record would dent it twice.
        for (size_t i = 0; i < fromFilters; ++i) taken |= _damageableMeshes[i].MeshCollider.Get() == collider;
        if (taken) continue;
        DamageMeshData record;
        record.MeshCollider = collider;
        record.Transform = collider->GetTransform();
        // The collider keeps its shared mesh until the first write-back hands it this copy.
        record.Mesh = collider->SharedMesh()->Clone();
        record.InitialVerts = record.Mesh->Vertices();
        record.Verts = collider->SharedMesh()->Vertices();
        _damageableMeshes.push_back(std::move(record));
    }
    if (CalculateNormals)
        for (auto& record : _damageableMeshes) record.Normals.Prepare(*record.Mesh);
}

void VehicleDamageController::FindParts() {
    _detachableObjects.clear();
    for (DetachableObject* part : GetComponentsInChildren<DetachableObject>()) _detachableObjects.emplace_back(part);
    _moveObjects.clear();
    for (MoveableDO* part : GetComponentsInChildren<MoveableDO>(true)) _moveObjects.emplace_back(part);
    _damageableObjects.clear();
    // A MoveableDO is a DamageableObject too, so this search can return it as well: one hit then
    // both pushes it and wears down its health.
    for (DamageableObject* part : GetComponentsInChildren<DamageableObject>())
        _damageableObjects.push_back(DamageableObjectData{part, 0.0f});
}

// Averages vertices, not meshes, so a mesh with more vertices counts for more: 100 vertices around
// height 0 and 300 around height 1 give a centre at 0.75. DoSetDamage uses the result to tell hits
// that go inwards from those that go outwards.
void VehicleDamageController::ComputeLocalCenterPoint() {
    Vector3 sum;
    double count = 0;
    for (const auto& record : _damageableMeshes) {
        const Vector3 offset = record.Transform ? record.Transform->LocalPosition() : Vector3{};
        for (const Vector3& v : record.Mesh->Vertices()) sum += v + offset;
        count += static_cast<double>(record.Mesh->VertexCount());
    }
    if (count > 0) {
        _localCenterPoint = sum / static_cast<float>(count);
    } else {
        // Nothing to average: the body's own centre of mass is the best guess of where "inside" is.
        _localCenterPoint = _rb ? _rb->CenterOfMass() : Vector3{};
    }
}

Vector3 VehicleDamageController::CenterPoint() const {
    return _tr ? _tr->TransformPoint(_localCenterPoint) : _localCenterPoint;
}

// --- collisions -----------------------------------------------------------------------------

void VehicleDamageController::OnCollisionEnter(const Engine::Collision& collision) {
    OnCollision(CollisionRecord::FromCollision(collision), false);
}

void VehicleDamageController::OnCollisionStay(const Engine::Collision& collision) {
    OnCollision(CollisionRecord::FromCollision(collision), true);
}

void VehicleDamageController::OnCollision(const CollisionRecord& col, bool fromStayCollistion) {
    // The limit is tested before the contacts go in, so the queue can hold a collision's worth more.
    if (static_cast<int>(_damageQueue.size()) > MaxDamageQueueCount) return;
    // A negative MaxContactPoints counts as 0. The loop below then does not run, so its division
    // by n is not reached with 0.
    const int n = std::min(static_cast<int>(col.contacts.size()), std::max(0, MaxContactPoints));
    // Brings the impulse to the scale of a speed so that the two can be compared: 5000 N·s becomes
    // 5, or the limit if that is lower.
    const float h = std::min(col.impulse.Magnitude() * kImpulseScale, MaxImpulseMagnitude);
    const float v = col.relativeVelocity.Magnitude();

    // Light loose objects do less harm: 20 kg against a 2000 kg vehicle gives a ratio of 0.01 and
    // a factor of 0.1. Above a ratio of 0.1 the factor stays 1, as it does for kinematic objects
    // and those without a body.
    float massFactor = 1.0f;
    if (col.otherHasBody && !col.otherIsKinematic && _rb && _rb->Mass() > 0.0f) {
        const float ratio = Engine::Mathf::Clamp01(col.otherMass / _rb->Mass());
        if (ratio <= 0.1f) massFactor = std::sqrt(ratio);
    }
    const bool lasting = fromStayCollistion;
    // A fresh hit is judged by speed alone, a lasting one by the larger of speed and scaled
    // impulse. With DamageFactor 0.5, a fresh hit at 1.5 m/s gives 0.75 and is dropped; 3 m/s
    // gives 1.5 and passes. Written negated so that NaN is dropped as well.
    if (!(std::max(v, lasting ? h : 0.0f) * DamageFactor > 1.0f)) return;

    const Vector3 impulseForce = Vector3::ClampMagnitude(col.impulse * kImpulseScale, MaxImpulseMagnitude);
    const Vector3 impulseNormal = col.impulse.Normalized();
    const Vector3 centre = CenterPoint();
    for (int i = 0; i < n; ++i) {
        const auto& contact = col.contacts[static_cast<size_t>(i)];
        DamageData data;
        data.DamagePoint = contact.point;
        data.MassFactor = massFactor;
        // Shares the collision among its contacts, 0.25 each for four. DamageParts applies it to
        // part health; dents, pushes and loosening take the full force.
        data.DamageMultiplier = 1.0f / static_cast<float>(n);
        if (!lasting || v > h) {
            data.DamageForce = col.relativeVelocity;
            data.SurfaceNormal = contact.normal;
        } else if (h > v) {
            data.DamageForce = impulseForce;
            data.SurfaceNormal = impulseNormal;
        }
        // A lasting contact's force may point either way; it must push into the vehicle.
        if (lasting && Vector3::Dot(contact.point - centre, data.DamageForce) > 0.0f) {
            // Both are turned together. DoSetDamage needs force and normal to point the same way;
            // turning one alone would make their dot product negative and the event useless.
            data.DamageForce = -data.DamageForce;
            data.SurfaceNormal = -data.SurfaceNormal;
        }
        _damageQueue.push_back(data);
        if (EnableLogAndGizmo) StoreGizmo(data.DamagePoint, data.SurfaceNormal, data.DamageForce);
    }
    if (EnableLogAndGizmo) {
        if (!lasting || v > h) Engine::Log::Info("relativeVelocity " + std::to_string(v));
        else Engine::Log::Info("impuls " + std::to_string(h));
    }
    // Lasting contacts wait for the next FixedUpdate, while a fresh hit shows its damage at once,
    // along with what was already queued.
    if (!lasting) ChecDamageQueue();
}

// A ring: the index moves on first, then the oldest entry is overwritten. With four entries, index
// 3 is followed by 0.
void VehicleDamageController::StoreGizmo(const Vector3& point, const Vector3& normal, const Vector3& force) {
    _currentGizmoIndex = (_currentGizmoIndex + 1) % static_cast<int>(_gizmosData.size());
    _gizmosData[static_cast<size_t>(_currentGizmoIndex)] = GizmoData{point, normal, force};
}

void VehicleDamageController::FixedUpdate() { ChecDamageQueue(); }

void VehicleDamageController::ChecDamageQueue() {
    // A pass also runs on an empty queue when an event has been applied but not yet written back.
    if (_damageQueue.empty() && !_finalizePending) return;
    // Limits the work of one pass; the rest stays queued in order. With MaxContactPoints 3, seven
    // events take passes of 3, 3 and 1.
    for (int i = 0; i < MaxContactPoints && !_damageQueue.empty(); ++i) {
        // Copied before pop_front, which destroys the queued element.
        DamageData data = _damageQueue.front();
        _damageQueue.pop_front();
        DoSetDamage(data);
    }
    FinalizeDamage();
}

// --- one event ------------------------------------------------------------------------------

void VehicleDamageController::DoSetDamage(const DamageData& data) {
    // Stopped here so that a NaN or infinity cannot spread into the vertex copies, which later
    // dents build on.
    if (!IsFinite(data.DamagePoint) || !IsFinite(data.DamageForce) || !IsFinite(data.SurfaceNormal) ||
        !std::isfinite(data.MassFactor) || !std::isfinite(data.DamageMultiplier)) {
        Engine::Log::Warning("VehicleDamageController on '" + GetSceneObject()->GetName() +
                             "': a damage event with a non-finite value is ignored");
        return;
    }
    // A zero, negative or NaN limit becomes 0. The force is then zero and the event ends at the
    // usefulness test, before the division by maxMagnitude.
    const float maxMagnitude = MaxCollisionMagnitude > 0.0f ? MaxCollisionMagnitude : 0.0f;
    const Vector3 force = Vector3::ClampMagnitude(data.DamageForce, maxMagnitude);
    const Vector3 dir = force.Normalized();
    const Vector3 toCentre = (CenterPoint() - data.DamagePoint).Normalized();
    // Rates how squarely the force meets the surface and how much it points at the centre, from 0
    // to 0.6. Along the normal and straight at the centre gives 1 * 2 * 0.3 = 0.6; at right angles
    // to the centre, 0.3; straight away from it, 0.
    const float u = Engine::Mathf::Clamp01(Vector3::Dot(dir, data.SurfaceNormal)) * (Vector3::Dot(dir, toCentre) + 1.0f) * 0.3f;
    if (!(u > kMinUsefulness)) return;

    // u > 0 implies a non-zero force, so maxMagnitude > 0 here.
    const float mag = force.Magnitude() * DamageFactor * data.MassFactor;
    // Grows in proportion to the hit: with MaxDeformRadiusInMaxMag 0.5 and a limit of 20, a mag of
    // 10 reaches 0.25 m. A DamageFactor above 1 can take it past MaxDeformRadiusInMaxMag.
    const float radius = std::max(0.0f, MaxDeformRadiusInMaxMag * mag / maxMagnitude);
    // Turns the force into a displacement: DamageFactor 1 and u 0.5 give 0.005, so a force of 20
    // pushes 0.1 m before DeformMultiplier and falloff. MassFactor is not in it, so a light object
    // narrows the dent without making the push shallower.
    const float k = DamageFactor * u * 0.01f;
    DeformMeshes(data, force, radius, k);
    DamageParts(data, force, mag, u, radius, k);
    _finalizePending = true;
    // Listeners run before the write-back: moveable parts have already shifted, but meshes and
    // part health do not show this event yet.
    ActionExtentions::SafeInvoke(OnDamageAction, data);
}

void VehicleDamageController::DeformMeshes(const DamageData& data, const Vector3& force, float radius, float k) {
    MeshDent::Settings dent;
    dent.sqrRadius = radius * radius;
    dent.falloff = DamageDistanceCurve.get();
    dent.useNoise = UseNoise;
    dent.noiseSize = NoiseSize;
    for (auto& record : _damageableMeshes) {
        if (!record.Transform || !record.Mesh) continue;
        dent.point = record.Transform->InverseTransformPoint(data.DamagePoint);
        // These bounds date from the last write-back, not from dents made earlier in the same
        // pass.
        if (!MeshDent::Reaches(record.Mesh->GetBounds(), dent.point, radius)) continue;
        dent.push = record.Transform->InverseTransformDirection(force) * (k * DeformMultiplier);
        // Indices pile up over the events of a pass and may repeat, which MeshNormals::Update
        // allows. Damaged is set but not cleared here, so a later miss cannot cancel an earlier
        // dent.
        if (MeshDent::Apply(record.Verts, dent, &record.MovedVerts)) record.Damaged = true;
    }
}

void VehicleDamageController::DamageParts(const DamageData& data, const Vector3& force, float mag, float u,
                                          float radius, float k) {
    const float sqrRadius = radius * radius;
    // Called only after the distance test has passed, which means sqrRadius is above 0. At 0.25 m
    // in a radius of 0.5 m the curve is read at 0.0625 / 0.25 = 0.25.
    const auto falloff = [&](float sqrDistance) {
        return DamageDistanceCurve ? DamageDistanceCurve->Evaluate(sqrDistance / sqrRadius) : 1.0f;
    };
    for (auto& entry : _damageableObjects) {
        DamageableObject* part = entry.DamageableObject.Get();
        if (!part || !(part->Health > 0.0f)) continue;
        const float d2 = (part->GetTransform()->TransformPoint(part->LocalCenterPoint) - data.DamagePoint).SqrMagnitude();
        // Kept, not dealt: with mag 10, falloff 0.5, u 0.6 and a multiplier of 0.25 the hit is
        // 0.75, and a later 0.4 in the same pass changes nothing.
        if (d2 < sqrRadius) entry.TrySetMaxDamage(mag * falloff(d2) * u * data.DamageMultiplier);
    }
    for (auto& ref : _moveObjects) {
        MoveableDO* part = ref.Get();
        if (!part || !(part->Health > 0.0f)) continue;
        Engine::Transform* t = part->GetTransform();
        const float d2 = (t->TransformPoint(part->LocalCenterPoint) - data.DamagePoint).SqrMagnitude();
        // Unlike health, pushes are applied straight away and add up over the events of a pass.
        if (d2 < sqrRadius) part->MoveObject(t->InverseTransformDirection(force) * (k * falloff(d2) * DeformMultiplier));
    }
    for (auto& ref : _detachableObjects) {
        DetachableObject* part = ref.Get();
        if (!part) continue;
        const Vector3 p = part->GetTransform()->InverseTransformPoint(data.DamagePoint);
        // Each check point in reach deals its own hit, so with UseLoseHealth a panel with two
        // points near the contact wears down by both.
        for (const Vector3& q : part->DamageCheckPoints) {
            const float d2 = (q - p).SqrMagnitude();
            if (d2 < sqrRadius) part->SetDamageForce(mag * u * falloff(d2));
        }
    }
}

// --- write-back -----------------------------------------------------------------------------

void VehicleDamageController::WriteMesh(DamageMeshData& record, bool recalculateNormals, bool wholeMesh) {
    if (record.Mesh) {
        // The vertices go in first, because the normals and bounds below are computed from the
        // mesh.
        record.Mesh->SetVertices(record.Verts);
        if (recalculateNormals) {
            // A repair moves vertices that MovedVerts does not list, so it needs the full rebuild.
            if (wholeMesh) record.Normals.Rebuild(*record.Mesh);
            else record.Normals.Update(*record.Mesh, record.MovedVerts);
        }
        record.Mesh->RecalculateBounds();
    }
    // Cleared even when normals are off, since MeshDent::Apply goes on adding indices.
    record.MovedVerts.clear();
    if (Engine::MeshCollider* collider = record.MeshCollider.Get()) {
        // Assigning the mesh, even the same one, is what makes the collider rebuild its shape.
        collider->SetSharedMesh(record.Mesh);
    }
}

// However many events hit a mesh in a pass, its collider shape is rebuilt once here.
void VehicleDamageController::FinalizeDamage() {
    for (auto& record : _damageableMeshes) {
        if (!record.Damaged) continue;
        WriteMesh(record, CalculateNormals, false);
        record.Damaged = false;
    }
    for (auto& entry : _damageableObjects) entry.ApplyDamage();
    _finalizePending = false;
}

// Copies tuning values. The ignore lists, EnableLogAndGizmo, OnDamageAction and the run-time state
// stay this vehicle's own.
void VehicleDamageController::CopySettings(const VehicleDamageController& other) {
    DamageFactor = other.DamageFactor;
    MaxCollisionMagnitude = other.MaxCollisionMagnitude;
    MaxImpulseMagnitude = other.MaxImpulseMagnitude;
    MaxDeformRadiusInMaxMag = other.MaxDeformRadiusInMaxMag;
    DeformMultiplier = other.DeformMultiplier;
    DamageDistanceCurve = other.DamageDistanceCurve;
    MaxContactPoints = other.MaxContactPoints;
    MaxDamageQueueCount = other.MaxDamageQueueCount;
    UseNoise = other.UseNoise;
    NoiseSize = other.NoiseSize;
    CalculateNormals = other.CalculateNormals;
    MoveCarWhileRestoring = other.MoveCarWhileRestoring;
    SmoothMeshRestore = other.SmoothMeshRestore;
    SmoothRestoreSpeed = other.SmoothRestoreSpeed;
    SmoothRestoreCurve = Engine::AnimationCurve(other.SmoothRestoreCurve.Keys());
}

// --- restore --------------------------------------------------------------------------------

namespace {

// Pitch and roll levelled out, heading kept.
Engine::Quaternion LevelRotation(const Engine::Transform& tr) { return Engine::Quaternion::Euler(0.0f, tr.EulerAngles().y, 0.0f); }

// The blend time after `seconds` at `speed` per second; a speed of 0, below 0 or NaN from content
// finishes at once instead of never.
float RestoreStep(float t, float seconds, float speed) { return speed > 0.0f ? t + seconds * speed : 1.0f; }

}  // namespace

// Vertices already moved in Verts stay moved; both kinds of repair overwrite them afterwards.
void VehicleDamageController::ClearPendingDamage() {
    for (auto& entry : _damageableObjects) entry.Damage = 0.0f;
    for (auto& record : _damageableMeshes) record.Damaged = false;
    _finalizePending = false;
}

void VehicleDamageController::RestoreCar() {
    // Ends a smooth repair still under way, which would otherwise go on writing the same vertices
    // and body.
    StopAllRoutines();
    if (SmoothMeshRestore) StartRoutine(SmoothRestoreCar());
    else ForceRestoreCar();
}

void VehicleDamageController::ForceRestoreCar() {
    // Damage collected before the repair must not land on the repaired car.
    ClearPendingDamage();
    if (MoveCarWhileRestoring && _rb && _tr) {
        _rb->MovePosition(_rb->Position() + Vector3::up());
        _rb->MoveRotation(LevelRotation(*_tr));
    }
    for (auto& record : _damageableMeshes) {
        record.Verts = record.InitialVerts;
        WriteMesh(record, CalculateNormals, true);
    }
    for (auto& part : _detachableObjects)
        if (part) part->RestoreObject();
    for (auto& entry : _damageableObjects)
        if (entry.DamageableObject) entry.DamageableObject->RestoreObject();
    for (auto& part : _moveObjects)
        if (part) part->RestoreObject();
    // Set outright, not added back panel by panel: the mass floor in SetAsLoose may have taken off
    // less than the panels weigh.
    if (_rb) _rb->SetMass(_initialMass);
}

Engine::Routine VehicleDamageController::SmoothRestoreCar() {
    ClearPendingDamage();
    if (_rb) {
        _rb->SetMass(_initialMass);
        _rb->SetVelocity({});
        _rb->SetAngularVelocity({});
    }
    if (MoveCarWhileRestoring && _rb) {
        // Kinematic, so that forces and gravity do not work against the lift.
        _rb->SetIsKinematic(true);
        co_await ChangeRigidbody();
    }
    for (auto& part : _detachableObjects) {
        if (!part) continue;
        if (part->IsDetached()) co_await Engine::WaitForSeconds{0.1f};
        // Tested again because the panel may have been destroyed during the wait.
        if (part) part->RestoreObject();
    }
    for (auto& part : _moveObjects)
        if (part) part->RestoreObject();

    std::vector<std::vector<Vector3>> start;
    start.reserve(_damageableMeshes.size());
    // Taken after the waits above, so the blend starts from the shape the meshes have now.
    for (const auto& record : _damageableMeshes) start.push_back(record.Verts);
    float t = 0.0f;
    // With SmoothRestoreSpeed 1 and frames of 0.25 s, t runs 0.25, 0.5, 0.75, 1 and the fourth
    // blend is the last. The test comes after the blend, so the final step is shown too.
    for (;;) {
        t = RestoreStep(t, Engine::Time::DeltaTime(), SmoothRestoreSpeed);
        BlendMeshes(start, SmoothRestoreCurve.Evaluate(t));
        if (!(t < 1.0f)) break;
        co_await Engine::NextFrame{};
    }
    // Ends on the exact built shape whatever the curve returns, and brings normals and bounds up
    // to date, which the blend leaves alone.
    for (auto& record : _damageableMeshes) {
        record.Verts = record.InitialVerts;
        WriteMesh(record, CalculateNormals, true);
    }
    for (auto& entry : _damageableObjects)
        if (entry.DamageableObject) entry.DamageableObject->RestoreObject();
    if (_rb) _rb->SetIsKinematic(false);
}

// Entry m of start belongs to record m, so the mesh list must not change during a repair. A
// coordinate that starts at 2 and was built at 1 stands at 1.75 for b = 0.25.
void VehicleDamageController::BlendMeshes(const std::vector<std::vector<Vector3>>& start, float b) {
    for (size_t m = 0; m < _damageableMeshes.size(); ++m) {
        auto& record = _damageableMeshes[m];
        for (size_t i = 0; i < record.Verts.size(); ++i)
            record.Verts[i] = start[m][i] + (record.InitialVerts[i] - start[m][i]) * b;
        if (record.Mesh) record.Mesh->SetVertices(record.Verts);
        if (Engine::MeshCollider* collider = record.MeshCollider.Get()) collider->SetSharedMesh(record.Mesh);
    }
}

Engine::Routine VehicleDamageController::ChangeRigidbody() {
    if (!_rb || !_tr) co_return;
    // Start and target are fixed before the loop; reading them anew at each step would move the
    // goal along with the car.
    const Vector3 startPosition = _rb->Position();
    const Vector3 targetPosition = startPosition + Vector3::up();
    const Engine::Quaternion startRotation = _tr->Rotation();
    const Engine::Quaternion targetRotation = LevelRotation(*_tr);
    float t = 0.0f;
    for (;;) {
        // Twice the mesh speed: at SmoothRestoreSpeed 1 the lift takes about half a second.
        t = RestoreStep(t, Engine::Time::FixedDeltaTime(), SmoothRestoreSpeed * 2.0f);
        // The last step may pass 1, say 1.1, and must not carry the car beyond its target.
        const float s = Engine::Mathf::Clamp01(t);
        _rb->MovePosition(Vector3::Lerp(startPosition, targetPosition, s));
        _rb->MoveRotation(Engine::Quaternion::Lerp(startRotation, targetRotation, s));
        if (!(t < 1.0f)) co_return;
        co_await Engine::WaitForFixedUpdate{};
    }
}

}  // namespace Orvik
