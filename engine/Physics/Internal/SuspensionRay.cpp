/*
 * Finds the nearest ground along a wheel's suspension ray. CastSuspensionRay puts the filter into
 * a SuspensionRay and lets a SuspensionBroadphaseRay walk the broadphase, which hands candidate
 * objects to process. Those that pass the filter are tested shape by shape, compounds child by
 * child, and Offer writes a nearer result into the shared SuspensionRay. The filter must be set
 * before the walk starts, and the result is copied out after it ends.
 */
#include "engine/Physics/Internal/SuspensionRay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/Physics/Internal/PhysicsInternal.h"

namespace Engine {

namespace {

// Nearest hit of a suspension ray: not the wheel's own body, no triggers, only layers the wheel meets.
struct SuspensionRay : public btCollisionWorld::ClosestRayResultCallback {
    SuspensionRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    const btCollisionObject* exclude = nullptr;
    std::uint32_t layerMask = 0xffffffffu;
    int child = -1;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (obj == exclude) return false;
        auto* info = static_cast<const ObjectInfo*>(obj->getUserPointer());
        // An object without an ObjectInfo has no kind or layer to judge it by, so the ray passes
        // through it.
        if (!info || info->kind == ObjectInfo::Kind::Trigger) return false;
        if (info->kind == ObjectInfo::Kind::Body && obj->hasContactResponse() == false) return false;
        // The & 31 keeps the shift within the 32-bit mask. Layer 3 reads bit 3, so a mask of 0x8
        // accepts it and 0x4 does not.
        return (layerMask >> (info->layer & 31)) & 1u;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

// Ray against a box in its own frame (slab test). Returns the entry fraction along from -> to and
// the entry face normal; a ray that starts inside enters at 0, pushed back along itself.
bool RayBox(const btVector3& from, const btVector3& to, const btVector3& half, btScalar& fraction, btVector3& normal) {
    const btVector3 d = to - from;
    // The line is inside every slab handled so far between tmin and tmax. With half extents of
    // 0.5, a ray from y = 2 to y = 0 gets 1.25 and 0.75, swapped to 0.75 and 1.25, so it enters at
    // 0.75 through the +y face.
    btScalar tmin = -BT_LARGE_FLOAT, tmax = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar axisSign = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to a slab never crosses its faces: outside it misses the box, inside the
        // axis sets no bound. Skipping it also avoids dividing by almost zero.
        if (std::fabs(d[i]) < 1e-12f) {
            if (from[i] < -half[i] || from[i] > half[i]) return false;
            continue;
        }
        const btScalar inv = 1.0f / d[i];
        btScalar t0 = (-half[i] - from[i]) * inv, t1 = (half[i] - from[i]) * inv;
        btScalar s = -1;  // entering through the -half face when moving +
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > tmin) {
            tmin = t0;
            axis = i;
            axisSign = s;
        }
        tmax = std::min(tmax, t1);
        if (tmin > tmax) return false;
    }
    // The slabs treat the ray as an endless line, so a box behind the start or past the end is
    // dropped here.
    if (tmax < 0 || tmin > 1) return false;
    if (tmin < 0 || axis < 0) {
        fraction = 0;
        normal = -d.normalized();
        return true;
    }
    fraction = tmin;
    normal = btVector3(0, 0, 0);
    normal[axis] = axisSign;
    return true;
}

// The suspension ray walks the broadphase itself so boxes (most ground and kerbs) are tested
// exactly and cheaply; every other shape goes to Bullet's own ray test.
struct SuspensionBroadphaseRay : public btBroadphaseRayCallback {
    SuspensionRay& ray;
    explicit SuspensionBroadphaseRay(SuspensionRay& r) : ray(r) {
        btVector3 dir = (r.m_rayToWorld - r.m_rayFromWorld).normalized();
        for (int i = 0; i < 3; ++i) {
            // A zero component gets a huge inverse instead of a division by zero; its sign entry
            // is then 0, as for a positive direction.
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = dir.dot(r.m_rayToWorld - r.m_rayFromWorld);
    }
    void Offer(const btCollisionObject* obj, btScalar fraction, const btVector3& normal, int child) {
        // The closest fraction starts at 1, so a hit exactly at the ray's end is not taken, and of
        // two equal hits the first one stays.
        if (fraction >= ray.m_closestHitFraction) return;
        ray.m_closestHitFraction = fraction;
        ray.m_collisionObject = obj;
        ray.m_hitNormalWorld = normal;
        ray.m_hitPointWorld = ray.m_rayFromWorld.lerp(ray.m_rayToWorld, fraction);
        ray.child = child;
    }
    void TestShape(const btCollisionObject* obj, const btCollisionShape* shape, const btTransform& pose, int child) {
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            // Moving the ray into the box's frame keeps lengths, so the fraction compares directly
            // with those of other shapes. Only the normal has to be rotated back to world space.
            const btTransform inv = pose.inverse();
            btScalar f;
            btVector3 n;
            if (RayBox(inv * ray.m_rayFromWorld, inv * ray.m_rayToWorld,
                       static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), f, n))
                Offer(obj, f, pose.getBasis() * n, child);
            return;
        }
        btCollisionWorld::ClosestRayResultCallback single(ray.m_rayFromWorld, ray.m_rayToWorld);
        single.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        // Bullet's closest-hit callback does not keep the triangle index, so this one notes it as
        // each hit is reported.
        struct ChildIndex : btCollisionWorld::ClosestRayResultCallback {
            using ClosestRayResultCallback::ClosestRayResultCallback;
            int index = -1;
            btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool world) override {
                index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
                return ClosestRayResultCallback::addSingleResult(r, world);
            }
        } cb(ray.m_rayFromWorld, ray.m_rayToWorld);
        cb.m_flags = single.m_flags;
        btTransform from(btQuaternion::getIdentity(), ray.m_rayFromWorld), to(btQuaternion::getIdentity(), ray.m_rayToWorld);
        btCollisionObjectWrapper wrap(nullptr, shape, obj, pose, -1, child);
        btCollisionWorld::rayTestSingleInternal(from, to, &wrap, cb);
        // Within a compound the child's index wins over a triangle's, so hit.child names the child
        // even when that child is a mesh.
        if (cb.hasHit()) Offer(obj, cb.m_closestHitFraction, cb.m_hitNormalWorld, child >= 0 ? child : cb.index);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Returning true carries on with the walk; a filtered object must not end the search for
        // others.
        if (!ray.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return true;
        const btCollisionShape* shape = obj->getCollisionShape();
        const btTransform& pose = obj->getWorldTransform();
        if (shape->isCompound()) {
            auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                TestShape(obj, compound->getChildShape(i), pose * compound->getChildTransform(i), i);
        } else {
            TestShape(obj, shape, pose, -1);
        }
        // m_lambda_max is a distance and the closest fraction a share of the ray, hence the
        // length: a hit at 0.25 of a 0.8 m ray leaves 0.2 m.
        m_lambda_max = ray.m_closestHitFraction * (ray.m_rayToWorld - ray.m_rayFromWorld).length();
        return true;
    }
};

}  // namespace

bool CastSuspensionRay(btCollisionWorld& world, const Vector3& from, const Vector3& to, const btCollisionObject* exclude,
                       std::uint32_t layerMask, SuspensionHit& hit) {
    SuspensionRay ray(ToBt(from), ToBt(to));
    ray.exclude = exclude;
    ray.layerMask = layerMask;
    SuspensionBroadphaseRay walk(ray);
    world.getBroadphase()->rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, walk);
    // On a miss, hit keeps whatever the caller had in it, so it may be read only after a true
    // result.
    if (!ray.hasHit()) return false;
    hit.fraction = ray.m_closestHitFraction;
    hit.point = FromBt(ray.m_hitPointWorld);
    hit.normal = FromBt(ray.m_hitNormalWorld);
    hit.object = ray.m_collisionObject;
    hit.child = ray.child;
    return true;
}

}  // namespace Engine
