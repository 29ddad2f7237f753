/*
 * Each component owns a Bullet body from construction on, so velocities, forces and flags have
 * somewhere to go before the physics world has taken the body in. Changes of structure, such as
 * the kinematic switch or the centre of mass, only mark the body and the world dirty, and the
 * rebuild follows at a later sync. Members that depend on the pose or the centre of mass call
 * SyncBody first. Velocity setters, forces and torques do nothing on a kinematic body, which is
 * moved through MovePosition and MoveRotation instead.
 */
#include "engine/Physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Internal/PhysicsWorld.h"
#include "engine/Runtime/Time.h"

namespace Engine {

Rigidbody::Rigidbody() : _internal(std::make_unique<RigidbodyInternal>()) {
    auto& in = *_internal;
    // Bullet needs a shape to construct a body, and no collider is known yet. The body keeps raw
    // pointers to this shape and to the motion state, so both are made first and must outlive it.
    in.placeholder = std::make_unique<btSphereShape>(0.05f);
    in.motion = std::make_unique<KinematicMotionState>();
    btRigidBody::btRigidBodyConstructionInfo info(_mass, in.motion.get(), in.placeholder.get(), btVector3(1, 1, 1));
    in.body = std::make_unique<btRigidBody>(info);
    in.info.kind = ObjectInfo::Kind::Body;
    in.info.body = this;
    // Leads from a Bullet collision object back to this component. The pointer refers into
    // _internal, so that record must stay in place as long as the body does.
    in.body->setUserPointer(&in.info);
}

Rigidbody::~Rigidbody() {
    if (auto* w = PhysicsWorld::Existing()) w->Unregister(this);
}

void Rigidbody::Awake() { PhysicsWorld::Get().Register(this); }
void Rigidbody::OnEnable() {
    PhysicsWorld::Get().Register(this);
    PhysicsWorld::Get().MarkStructureDirty();
}
// The body stays registered while disabled; the dirty structure makes the world look at it again.
void Rigidbody::OnDisable() {
    if (auto* w = PhysicsWorld::Existing()) w->MarkStructureDirty();
}
void Rigidbody::OnDestroy() {
    if (auto* w = PhysicsWorld::Existing()) w->Unregister(this);
}

namespace {
// Rebuilds nothing by itself: one flag marks this body's compound, the other tells the world that
// there is work to do.
void Rebuild(RigidbodyInternal& in) {
    in.compoundDirty = true;
    if (auto* w = PhysicsWorld::Existing()) w->MarkStructureDirty();
}
// Reads and pushes of one body need only that body's pose current; a dirty structure or hierarchy
// still brings the whole world up to date.
void SyncBody(const Rigidbody* body) {
    if (auto* w = PhysicsWorld::Existing()) w->SyncBody(const_cast<Rigidbody*>(body));
}
}  // namespace

// The finite test is needed beside the sign test because NaN compares false with 0 and would pass
// as a valid mass. While the body is kinematic or outside the world, an accepted mass is only
// stored.
void Rigidbody::SetMass(float mass) {
    // A body with no mass (or an unreadable one) would be thrown off by the first contact.
    if (!std::isfinite(mass) || mass <= 0.0f) {
        const SceneObject* o = GetSceneObject();
        Log::Error("Rigidbody of '" + (o ? o->GetName() : std::string("?")) + "': mass " + std::to_string(mass) +
                   " kg refused, keeping " + std::to_string(_mass) + " kg");
        return;
    }
    _mass = mass;
    auto& in = *_internal;
    if (!_isKinematic && in.inWorld) {
        btVector3 inertia(0, 0, 0);
        in.body->getCollisionShape()->calculateLocalInertia(_mass, inertia);
        // With no colliders there is no real shape to take inertia from, so it is set to a tenth
        // of the mass on each axis: 20 kg gives 2.
        if (in.children.empty()) inertia = btVector3(1, 1, 1) * (0.1f * _mass);
        in.body->setMassProps(_mass, inertia);
        // setMassProps changes only the local inertia; this call derives the world-space tensor
        // that the solver uses from it.
        in.body->updateInertiaTensor();
    }
}
// Negative values become 0. So does NaN, because std::max returns its first argument when the
// comparison is false; swapping the arguments would let NaN through.
void Rigidbody::SetDrag(float drag) { _drag = std::max(0.0f, drag); }
void Rigidbody::SetAngularDrag(float angularDrag) { _angularDrag = std::max(0.0f, angularDrag); }
void Rigidbody::SetMaxAngularVelocity(float v) { _maxAngularVelocity = std::max(0.0f, v); }

void Rigidbody::SetSolverIterations(int iterations) {
    // Out-of-range values are refused, not clamped: 0 or 256 leaves the earlier count in force.
    if (iterations < 1 || iterations > 255) {
        const SceneObject* o = GetSceneObject();
        Log::Warning("Rigidbody on '" + (o ? o->GetName() : std::string("?")) + "': " + std::to_string(iterations) +
                     " solver iterations is out of range (1..255), kept " + std::to_string(_solverIterations));
        return;
    }
    _solverIterations = iterations;
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (_useGravity == useGravity) return;
    _useGravity = useGravity;
    auto& in = *_internal;
    if (useGravity) {
        in.body->setFlags(in.body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        in.body->setGravity(ToBt(PhysicsWorld::Settings().gravity));
    } else {
        // The flag keeps Bullet's world from giving the body its own gravity again, when the body
        // is added or the world's gravity changes. Zeroing removes the gravity it already has.
        in.body->setFlags(in.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        in.body->setGravity(btVector3(0, 0, 0));
    }
    // A sleeping body is not integrated, so without waking it would not react to the change.
    in.body->activate(true);
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (_isKinematic == isKinematic) return;
    _isKinematic = isKinematic;
    Rebuild(*_internal);
}

Vector3 Rigidbody::CenterOfMass() const {
    // After ResetCenterOfMass the stored centre is still the old one until the rebuild, which this
    // sync brings on.
    SyncBody(this);
    return _internal->com;
}
void Rigidbody::SetCenterOfMass(const Vector3& localPoint) {
    auto& in = *_internal;
    // Set before the early return, so that assigning the current centre still pins it as a custom
    // one.
    in.customCom = true;
    if (in.com == localPoint && in.inWorld) return;
    in.com = localPoint;
    // The compound is rebuilt around the new centre; the object's pose stays where it is.
    Rebuild(in);
    // Brings the rebuild on at once, so the caller's next read or force already uses the new
    // centre.
    SyncBody(this);
}
void Rigidbody::ResetCenterOfMass() {
    _internal->customCom = false;
    Rebuild(*_internal);
}
Vector3 Rigidbody::WorldCenterOfMass() const {
    SyncBody(this);
    if (_internal->inWorld) return FromBt(_internal->body->getCenterOfMassPosition());
    Transform* t = GetTransform();
    // Outside the world Bullet's pose may not be current, so the transform is used: an object at
    // (0, 1, 0), unrotated, with a local centre of (0, -0.5, 0) gives (0, 0.5, 0).
    return t->Position() + t->Rotation() * _internal->com;
}

Vector3 Rigidbody::Velocity() const { return FromBt(_internal->body->getLinearVelocity()); }
void Rigidbody::SetVelocity(const Vector3& v) {
    if (_isKinematic) return;
    _internal->body->setLinearVelocity(ToBt(v));
    // Only a non-zero velocity wakes the body; writing zero to a sleeping one leaves it asleep.
    if (v.SqrMagnitude() > 0.0f) _internal->body->activate(true);
}
Vector3 Rigidbody::AngularVelocity() const { return FromBt(_internal->body->getAngularVelocity()); }
void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (_isKinematic) return;
    _internal->body->setAngularVelocity(ToBt(w));
    if (w.SqrMagnitude() > 0.0f) _internal->body->activate(true);
}
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    // Bullet's linear velocity is that of the centre of mass, so the arm is measured from there.
    // Turning at (0, 2, 0) rad/s, a point 3 m along x gains (0, 0, -6) m/s.
    return Velocity() + Vector3::Cross(AngularVelocity(), worldPoint - WorldCenterOfMass());
}
Vector3 Rigidbody::InertiaTensor() const {
    SyncBody(this);
    btVector3 inv = _internal->body->getInvInertiaDiagLocal();
    // Bullet stores inverses, where 0 marks an axis that cannot be turned; that axis reads as 0
    // here instead of dividing by zero.
    auto f = [](float x) { return x != 0.0f ? 1.0f / x : 0.0f; };
    return {f(inv.x()), f(inv.y()), f(inv.z())};
}

Vector3 Rigidbody::Position() const { return GetTransform()->Position(); }
void Rigidbody::SetPosition(const Vector3& position) {
    // Only the transform is written; the Bullet body takes over the pose when the world syncs.
    GetTransform()->SetPosition(position);
    _internal->body->activate(true);
}
Quaternion Rigidbody::Rotation() const { return GetTransform()->Rotation(); }
void Rigidbody::SetRotation(const Quaternion& rotation) {
    GetTransform()->SetRotation(rotation);
    _internal->body->activate(true);
}

void Rigidbody::MovePosition(const Vector3& position) {
    auto& in = *_internal;
    if (!_isKinematic) {
        SetPosition(position);
        return;
    }
    // The first move since the last target fills in the other half from the current pose, so
    // moving alone does not turn the body. If MoveRotation came first, its rotation is kept, and
    // the two can be called in either order.
    if (!in.hasMoveTarget) in.targetRotation = GetTransform()->Rotation();
    in.hasMoveTarget = true;
    in.targetPosition = position;
    // Known now, so wheels and contacts of this very step already see the platform move.
    float dt = Time::FixedDeltaTime();
    // Moving 0.1 m in a step of 0.02 s gives 5 m/s. The test avoids a division by zero.
    if (dt > 0.0f) in.body->setLinearVelocity(ToBt((position - GetTransform()->Position()) / dt));
}
void Rigidbody::MoveRotation(const Quaternion& rotation) {
    auto& in = *_internal;
    if (!_isKinematic) {
        SetRotation(rotation);
        return;
    }
    if (!in.hasMoveTarget) in.targetPosition = GetTransform()->Position();
    in.hasMoveTarget = true;
    in.targetRotation = rotation;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (_isKinematic) return;
    btRigidBody& b = *_internal->body;
    b.activate(true);
    switch (mode) {
        case ForceMode::Force: b.applyCentralForce(ToBt(force)); break;
        // Force and Acceleration add to the total that Bullet applies over the step, while the
        // other two modes change the velocity at once. Multiplying by the mass cancels Bullet's
        // division: 3 m/s² on 2 kg is passed as 6 N.
        case ForceMode::Acceleration: b.applyCentralForce(ToBt(force * _mass)); break;
        case ForceMode::Impulse: b.applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: b.setLinearVelocity(b.getLinearVelocity() + ToBt(force)); break;
    }
}
void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(GetTransform()->Rotation() * force, mode);
}
void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (_isKinematic) return;
    btRigidBody& b = *_internal->body;
    b.activate(true);
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: b.applyTorque(t); break;
        case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
        case ForceMode::Acceleration: {
            // Inertia-independent: torque = I x alpha.
            btVector3 local = b.getWorldTransform().getBasis().transpose() * t;
            // The inertia is diagonal only in the body's own axes, hence the turn into local space
            // and back. With an inverse inertia of 0.5, an acceleration of 3 needs a torque of 6;
            // an axis with inverse 0 gets none.
            btVector3 inv = b.getInvInertiaDiagLocal();
            btVector3 scaled(inv.x() != 0 ? local.x() / inv.x() : 0, inv.y() != 0 ? local.y() / inv.y() : 0,
                             inv.z() != 0 ? local.z() / inv.z() : 0);
            b.applyTorque(b.getWorldTransform().getBasis() * scaled);
            break;
        }
        case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + t); break;
    }
}
void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(GetTransform()->Rotation() * torque, mode);
}
void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode) {
    if (_isKinematic) return;
    // The lever arm below starts at the centre of mass, so a stale pose would give the wrong
    // torque.
    SyncBody(this);
    btRigidBody& b = *_internal->body;
    b.activate(true);
    btVector3 rel = ToBt(worldPosition) - b.getCenterOfMassPosition();
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: b.applyForce(f, rel); break;
        case ForceMode::Acceleration: b.applyForce(f * _mass, rel); break;
        case ForceMode::Impulse: b.applyImpulse(f, rel); break;
        // The mass factor makes only the linear part independent of mass; the spin still depends
        // on the body's inertia.
        case ForceMode::VelocityChange: b.applyImpulse(f * _mass, rel); break;
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    if (_isKinematic) return;
    SyncBody(this);
    // The body's point nearest to the blast: the closest point of its nearest collider.
    Vector3 nearest = WorldCenterOfMass();
    // Starting from the centre of mass leaves a usable point when the body has no colliders.
    // Squared distances are enough for comparing, so the root is taken once, after the loop.
    float best = (nearest - explosionPosition).SqrMagnitude();
    for (Collider* c : _internal->children) {
        if (!c) continue;
        Vector3 p = c->ClosestPoint(explosionPosition);
        float d = (p - explosionPosition).SqrMagnitude();
        if (d < best) {
            best = d;
            nearest = p;
        }
    }
    float distance = std::sqrt(best);
    if (explosionRadius > 0.0f && distance > explosionRadius) return;
    // Falls linearly to 0 at the radius: 4 m away with a radius of 10 leaves 0.6 of the force. A
    // radius of 0 or less means neither cut-off nor fading.
    float fade = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    // Lowering the origin tilts the push upwards. Only the direction uses it; distance and fade
    // are measured from the real position.
    Vector3 from = explosionPosition - Vector3::up() * upwardsModifier;
    Vector3 dir = (nearest - from).Normalized();
    // When the nearest point coincides with the lowered origin there is no direction to push in,
    // so up is used.
    if (dir.SqrMagnitude() == 0.0f) dir = Vector3::up();
    // Applied at the nearest point and not at the centre, so a blast off to one side also spins
    // the body.
    AddForceAtPosition(dir * (explosionForce * fade), nearest, mode);
}

bool Rigidbody::IsSleeping() const { return _internal->body->getActivationState() == ISLAND_SLEEPING; }
void Rigidbody::Sleep() {
    btRigidBody& b = *_internal->body;
    // Bullet ignores a new activation state on such a body, so going on would stop its motion
    // without putting it to sleep.
    if (b.getActivationState() == DISABLE_DEACTIVATION) return;
    // Cleared so that the body does not carry on with its old motion when it is woken.
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.setActivationState(ISLAND_SLEEPING);
}
// Also restarts Bullet's idle timer, so the body does not fall asleep again at once.
void Rigidbody::WakeUp() { _internal->body->activate(true); }

}  // namespace Engine
