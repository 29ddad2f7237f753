#include "engine/Physics/Internal/ContinuousDynamicsWorld.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/Physics/Internal/PhysicsInternal.h"
#include "engine/Physics/Internal/PhysicsWorld.h"

namespace Engine {

namespace {

// A body sweeps once it moves more than this share of its thinnest extent in a step, or more than
// the absolute distance below, whichever is less: thin walls are passed by bodies thicker than they.
constexpr btScalar kThicknessShare = 0.5f;
constexpr btScalar kSweepDistance = 0.1f;     // m per step
// How far a body may still sink into what it meets: deeper than this the contact may push it out on
// the far side. The clamped body stops this deep inside, so the next step's contacts see it.
constexpr btScalar kAllowedPenetration = 0.02f;  // m

// The nearest thing a body's part runs into head-on, among what the body collides with.
struct SweepHit : public btCollisionWorld::ConvexResultCallback {
    SweepHit(const btRigidBody& self, const btVector3& motion) : self(self), motion(motion) {}
    const btRigidBody& self;
    btVector3 motion;            // m over the step, world
    btScalar approach = 0.0f;    // m: motion along the nearest hit's normal, into it

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == &self || !other->hasContactResponse() || !self.checkCollideWith(other)) return false;
        auto* a = static_cast<const ObjectInfo*>(self.getUserPointer());
        auto* b = static_cast<const ObjectInfo*>(other->getUserPointer());
        if (!a || !b || b->kind == ObjectInfo::Kind::Trigger) return false;
        if (a->body && a->body == b->body) return false;
        return PhysicsWorld::Settings().Collides(a->layer, b->layer);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The normal points back at the swept part: only what it closes on counts, and a graze
        // (sliding along the ground) never stops it.
        const btScalar into = -n.dot(motion) * (1.0f - r.m_hitFraction);
        if (into <= kAllowedPenetration || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        approach = -n.dot(motion);
        return r.m_hitFraction;
    }
};

btScalar Thickness(const btCollisionShape& shape) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 e = hi - lo;
    return std::min(e.x(), std::min(e.y(), e.z()));
}

}  // namespace

// Whether anything the body collides with lies within the box that holds the whole body over the
// step: each part's sweep only meets what its own swept box meets, which lies inside this one, so
// with nothing here no sweep can hit.
bool ContinuousDynamicsWorld::AnythingInReach(const btRigidBody& body, const btTransform& from, const btVector3& motion) const {
    struct Any : btBroadphaseAabbCallback {
        explicit Any(const SweepHit& filter) : filter(filter) {}
        const SweepHit& filter;
        bool found = false;
        // The tree walk goes on whatever this answers: a hit, once found, stays.
        bool process(const btBroadphaseProxy* proxy) override {
            if (!found) found = filter.needsCollision(const_cast<btBroadphaseProxy*>(proxy));
            return !found;
        }
    };
    btVector3 lo, hi;
    body.getCollisionShape()->getAabb(from, lo, hi);
    btVector3 toLo = lo + motion, toHi = hi + motion;
    lo.setMin(toLo);
    hi.setMax(toHi);
    const SweepHit filter(body, motion);
    Any any(filter);
    m_broadphasePairCache->aabbTest(lo, hi, any);
    return any.found;
}

btScalar ContinuousDynamicsWorld::AllowedMotion(btRigidBody& body, const btVector3& motion) const {
    const btCollisionShape& shape = *body.getCollisionShape();
    const btScalar distance = motion.length();
    if (distance <= std::min(kSweepDistance, kThicknessShare * Thickness(shape))) return 1.0f;
    const btTransform& from = body.getWorldTransform();
    if (!AnythingInReach(body, from, motion)) return 1.0f;
    btScalar allowed = 1.0f;
    auto sweep = [&](const btCollisionShape& part, const btTransform& pose) {
        if (!part.isConvex()) return;
        SweepHit hit(body, motion);
        btTransform to = pose;
        to.setOrigin(pose.getOrigin() + motion);
        convexSweepTest(static_cast<const btConvexShape*>(&part), pose, to, hit);
        if (!hit.hasHit()) return;
        // Up to the contact, then the allowed depth into it.
        const btScalar share = hit.m_closestHitFraction + kAllowedPenetration / std::max(hit.approach, btScalar(1e-6f));
        allowed = std::min(allowed, std::clamp(share, btScalar(0), btScalar(1)));
    };
    if (shape.isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            sweep(*compound.getChildShape(i), from * compound.getChildTransform(i));
    } else {
        sweep(shape, from);
    }
    return allowed;
}

void ContinuousDynamicsWorld::integrateTransforms(btScalar timeStep) {
    // Bodies that would sink too deep move only part of the way; their velocities are kept for the
    // contacts of the next step.
    struct Held {
        btRigidBody* body;
        btVector3 linear, angular;  // m/s, rad/s
    };
    static thread_local std::vector<Held> held;
    held.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!body->isActive() || body->isStaticOrKinematicObject() || !body->hasContactResponse()) continue;
        const btVector3 linear = body->getLinearVelocity();
        const btScalar share = AllowedMotion(*body, linear * timeStep);
        if (share >= 1.0f) continue;
        held.push_back({body, linear, body->getAngularVelocity()});
        body->setLinearVelocity(linear * share);
        body->setAngularVelocity(body->getAngularVelocity() * share);
    }
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    for (const Held& h : held) {
        h.body->setLinearVelocity(h.linear);
        h.body->setAngularVelocity(h.angular);
    }
}

}  // namespace Engine
