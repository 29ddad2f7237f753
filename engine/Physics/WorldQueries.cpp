// Ray and overlap queries against the world.

#include "engine/Physics/Internal/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/Objects/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/MeshCollider.h"

namespace Engine {


namespace {

// Answers ray and overlap queries by letting Bullet gather raw hits, then mapping each to its
// collider and filtering by layer and trigger flag. Both queries call Sync first, so they see the
// current state of the scene. Rays collect every hit through this callback and are sorted by
// distance, while overlaps collect contacts against a temporary probe and are sorted by collider
// id. Either way a collider appears at most once in the result.
struct CollectHits : public btCollisionWorld::RayResultCallback {
    struct Hit {
        const btCollisionObject* object;
        int child;
        float fraction;
        btVector3 normal;
    };
    const btCollisionObject* exclude = nullptr;
    std::vector<Hit> hits;
    // Replaces Bullet's own group and mask test, so layers are checked later, per collider.
    // Objects without a user pointer have no collider to report.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        return obj != exclude && obj->getUserPointer() != nullptr;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({r.m_collisionObject, child, static_cast<float>(r.m_hitFraction), n});
        // This value is never lowered, so Bullet does not shorten the ray after a hit.
        return m_closestHitFraction;  // keep going: every hit is wanted
    }
};

// Uses the signed distance from the point to the shape, negative inside. A point exactly on the
// surface does not count, and neither does one in a non-convex shape, for which the cast below
// would be invalid.
bool ContainsPoint(const btCollisionShape* shape, const btTransform& pose, const btVector3& point) {
    if (!shape->isConvex()) return false;
    btGjkEpaSolver2::sResults res;
    btScalar d = btGjkEpaSolver2::SignedDistance(point, 0.0f, static_cast<const btConvexShape*>(shape), pose, res);
    return d < 0.0f;
}

}  // namespace

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                              bool hitTriggers, std::vector<RaycastHit>& out, bool nearestOnly,
                              const btCollisionObject* exclude) {
    out.clear();
    Sync();
    Vector3 dir = direction.Normalized();
    // The negated comparison also rejects a NaN distance. The output has already been emptied by
    // then.
    if (dir.SqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return;
    // Bullet needs a finite end point, so an infinite ray is cut to 100000 units.
    const float len = std::isfinite(maxDistance) ? maxDistance : 1.0e5f;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * len);
    CollectHits cb;
    cb.exclude = exclude;
    // GJK: Bullet's default convex ray cast is off by centimetres on large boxes.
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    _world->rayTest(from, to, cb);
    // Hits arrive in no useful order. Sorting makes the first hit kept for a collider its nearest,
    // and lets nearestOnly stop at the first one accepted.
    std::sort(cb.hits.begin(), cb.hits.end(), [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    std::vector<const Collider*> seen;
    for (const auto& h : cb.hits) {
        Collider* c = ResolveCollider(h.object, h.child);
        if (!c) continue;
        if (!(layerMask & (1 << (c->_internal->layer & 31)))) continue;
        if (c->IsTrigger() && !hitTriggers) continue;
        // A mesh can report several triangles along one ray; only the nearest is kept.
        if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
        btTransform pose;
        const btCollisionShape* shape = nullptr;
        // A ray that starts inside a convex collider does not report that collider.
        if (ColliderShapeTransform(c, pose, &shape) && ContainsPoint(shape, pose, from)) {
            seen.push_back(c);
            continue;
        }
        seen.push_back(c);
        RaycastHit hit;
        // The fraction is relative to the cut length: 0.25 of a 40 unit ray is a distance of 10.
        hit.distance = h.fraction * len;
        hit.point = origin + dir * hit.distance;
        hit.normal = FromBt(h.normal).Normalized();
        hit.collider = c;
        // For a collider owned by a body, the index may name a compound child rather than a
        // triangle, so it is not passed on.
        if (dynamic_cast<MeshCollider*>(c) && !c->_internal->owner) hit.triangleIndex = h.child;
        out.push_back(hit);
        if (nearestOnly) return;
    }
}

// Tests the shape at the given pose without adding it to the world. The probe has no user pointer,
// which is how the callback tells it from the object it touches.
std::vector<Collider*> PhysicsWorld::Overlap(btConvexShape& shape, const btTransform& pose, int layerMask, bool hitTriggers) {
    Sync();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    struct Cb : public btCollisionWorld::ContactResultCallback {
        std::vector<Collider*> found;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // Bullet can also report pairs that are close but still apart; a positive distance
            // marks those.
            if (cp.getDistance() > 0.0f) return 0;
            // The probe is object 0 or 1; the other side is the hit.
            const btCollisionObjectWrapper* other = w0->getCollisionObject()->getUserPointer() ? w0 : w1;
            int idx = other == w0 ? index0 : index1;
            const btCollisionObject* obj = other->getCollisionObject();
            if (Collider* c = PhysicsWorld::ResolveCollider(obj, idx)) found.push_back(c);
            return 0;
        }
    } cb;
    _world->contactTest(&probe, cb);
    std::vector<Collider*> out;
    for (Collider* c : cb.found) {
        if (!(layerMask & (1 << (c->_internal->layer & 31)))) continue;
        if (c->IsTrigger() && !hitTriggers) continue;
        // One collider can yield many contact points, so repeats are dropped here.
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    // Ordering by id makes the result independent of the order in which Bullet visits the pairs.
    std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->_internal->id < b->_internal->id; });
    return out;
}

}  // namespace Engine
