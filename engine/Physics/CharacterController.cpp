#include "engine/Physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Transform.h"
#include "engine/Physics/Internal/PhysicsWorld.h"
#include "engine/Runtime/Time.h"

namespace Engine {

namespace {

// Nearest blocking hit of a capsule sweep: not the character itself, no triggers.
struct SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to) : ClosestConvexResultCallback(from, to) {}
    const btCollisionObject* self = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (obj == self) return false;
        auto* info = static_cast<const ObjectInfo*>(obj->getUserPointer());
        if (!info || info->kind == ObjectInfo::Kind::Trigger) return false;
        if (!PhysicsWorld::Settings().Collides(info->layer, m_collisionFilterGroup)) return false;
        return true;
    }
};

}  // namespace

void CharacterController::SetCenter(const Vector3& center) {
    _center = center;
    MarkShapeDirty();
}
void CharacterController::SetRadius(float radius) {
    _radius = radius;
    MarkShapeDirty();
}
void CharacterController::SetHeight(float height) {
    _height = height;
    MarkShapeDirty();
}

int CharacterController::Move(const Vector3& motion) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    Transform* t = GetTransform();
    const Vector3 start = t->Position();
    auto& ci = *_internal;
    if (!ci.shape || !ci.inWorld) {
        t->SetPosition(start + motion);
        _velocity = Time::DeltaTime() > 0.0f ? motion / Time::DeltaTime() : Vector3{};
        return _flags = None;
    }
    auto* capsule = static_cast<btCapsuleShape*>(ci.shape.get());
    // Sweep a capsule one skin thinner, so resting contacts do not block the next move.
    btCapsuleShape probe(std::max(1e-3f, capsule->getRadius() - _skinWidth), 2.0f * capsule->getHalfHeight());
    const btVector3 centre = ci.shapeLocal.getOrigin();
    const float cosSlope = std::cos(_slopeLimit * 0.0174532925f);
    const int layer = GetSceneObject()->Layer();
    int flags = None;

    // Moves the capsule centre from `p` by `d`, stopping at the first hit; returns the hit normal.
    auto sweep = [&](Vector3& p, const Vector3& d, Vector3* normal) {
        if (d.SqrMagnitude() < 1e-12f) return false;
        btTransform from(btQuaternion::getIdentity(), ToBt(p) + centre);
        btTransform to(btQuaternion::getIdentity(), ToBt(p + d) + centre);
        SweepCallback cb(from.getOrigin(), to.getOrigin());
        cb.self = ci.object.get();
        cb.m_collisionFilterGroup = layer;
        world.World().convexSweepTest(&probe, from, to, cb, 0.0f);
        if (!cb.hasHit()) {
            p += d;
            return false;
        }
        const float len = d.Magnitude();
        const float travel = std::max(0.0f, cb.m_closestHitFraction * len - 1e-3f);
        p += d * (travel / len);
        if (normal) *normal = FromBt(cb.m_hitNormalWorld).Normalized();
        return true;
    };

    Vector3 p = start;
    Vector3 horizontal{motion.x, 0.0f, motion.z};
    const bool wantsStep = horizontal.SqrMagnitude() > 1e-10f && _stepOffset > 0.0f;
    float lifted = 0.0f;
    if (wantsStep) {
        Vector3 before = p;
        Vector3 n;
        if (sweep(p, Vector3{0, _stepOffset, 0}, &n)) flags |= Above;
        lifted = p.y - before.y;
    }
    // Slide along what is in the way, a few times round corners.
    Vector3 remaining = horizontal;
    for (int i = 0; i < 4 && remaining.SqrMagnitude() > 1e-10f; ++i) {
        Vector3 before = p;
        Vector3 n;
        if (!sweep(p, remaining, &n)) break;
        flags |= Sides;
        Vector3 done = p - before;
        Vector3 left = remaining - done;
        n.y = 0.0f;  // walls push sideways only; the vertical pass deals with floors
        n = n.Normalized();
        remaining = left - n * Vector3::Dot(left, n);
    }
    // Back down by what was lifted, plus the requested vertical motion.
    Vector3 n;
    const float down = motion.y - lifted;
    if (sweep(p, Vector3{0, down, 0}, &n)) {
        if (down < 0.0f && n.y >= cosSlope) flags |= Below;
        else if (down > 0.0f) flags |= Above;
        else flags |= Sides;
    }
    if (down >= 0.0f && wantsStep) {
        // Walking up: still check that something is underfoot.
        Vector3 probeP = p;
        if (sweep(probeP, Vector3{0, -2.0f * _skinWidth, 0}, &n) && n.y >= cosSlope) flags |= Below;
    }
    t->SetPosition(p);
    world.Sync();
    _grounded = (flags & Below) != 0;
    _velocity = Time::DeltaTime() > 0.0f ? (p - start) / Time::DeltaTime() : Vector3{};
    return _flags = flags;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    const float dt = Time::DeltaTime();
    const float g = -PhysicsWorld::Settings().gravity.y;
    // Keep a small push into the ground while standing, so slopes and steps down stay grounded.
    _fallSpeed = _grounded ? std::max(1.0f, g * dt) : _fallSpeed + g * dt;
    Move(Vector3{speed.x * dt, -_fallSpeed * dt, speed.z * dt});
    if (_grounded) _fallSpeed = 0.0f;
    return _grounded;
}

}  // namespace Engine
