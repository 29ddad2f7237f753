// Where Bullet's contacts become collision and trigger events: the pairs touching after this step
// against the last, delivered as enter, stay and exit.

#include "engine/Physics/Internal/PhysicsWorld.h"

#include <algorithm>

#include "engine/Objects/SceneObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Joint.h"
#include "engine/Physics/Rigidbody.h"

#include "engine/Objects/Lifecycle.h"

namespace Engine {

namespace {

// Which callback a pair gets this step.
enum class ContactPhase { Enter, Stay, Exit };

// Components of `owner` at the time of the call, held checked so a handler may destroy others.
std::vector<Ref<Component>> ComponentsOf(SceneObject* owner) {
    std::vector<Ref<Component>> out;
    // OwnerObject can return null, and a null owner simply yields no components to call.
    if (!owner) return out;
    const int n = owner->ComponentCount();
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out.emplace_back(owner->GetComponentAt(i));
    return out;
}

}  // namespace

namespace {

// The body comes first, so a collider on a child object reports the object that carries the
// Rigidbody.
SceneObject* OwnerObject(const ObjectInfo* info) {
    if (info->body) return info->body->GetSceneObject();
    return info->collider ? info->collider->GetSceneObject() : nullptr;
}

// Bullet also keeps points whose surfaces are still slightly apart. A gap of 0.01 with no impulse
// is no contact; with an impulse of 0.2 it counts for a collision, since the solver pushed there,
// but not for a trigger.
bool PointCounts(const btManifoldPoint& p, bool trigger) {
    if (trigger) return p.getDistance() <= 0.0f;
    return p.getDistance() <= 0.0f || p.getAppliedImpulse() > 0.0f;
}

}  // namespace

// Reads all manifolds into local maps before the first handler runs, because handlers may change
// the world the manifolds describe. The maps are then compared with those kept from the last call
// to choose enter, stay or exit. Broken joints follow, and a Sync closes the step.
void PhysicsWorld::CollectAndDispatchEvents() {
    // The pair is what is kept for the next step; forA and forB are the same collision seen from
    // each side.
    struct NewCollision {
        CollisionPair pair;
        const ObjectInfo* a;
        const ObjectInfo* b;
        Collision forA, forB;
    };
    // Collisions are keyed by the ids of the two Bullet objects' infos, triggers by collider ids.
    // A body touching another with three colliders thus gets one collision holding all the
    // contacts, but a trigger event for each collider pair. Both keys put the lower id first, and
    // the maps deliver in key order.
    std::map<std::pair<std::uint64_t, std::uint64_t>, NewCollision> collisions;
    std::map<std::pair<std::uint64_t, std::uint64_t>, TriggerPair> triggers;

    const int n = _dispatcher->getNumManifolds();
    for (int m = 0; m < n; ++m) {
        btPersistentManifold* man = _dispatcher->getManifoldByIndexInternal(m);
        const int count = man->getNumContacts();
        // Bullet can keep a manifold while two bounding boxes overlap, even with no contact points
        // in it.
        if (count == 0) continue;
        const btCollisionObject* o0 = man->getBody0();
        const btCollisionObject* o1 = man->getBody1();
        auto* i0 = static_cast<const ObjectInfo*>(o0->getUserPointer());
        auto* i1 = static_cast<const ObjectInfo*>(o1->getUserPointer());
        if (!i0 || !i1) continue;
        const bool trigger = i0->kind == ObjectInfo::Kind::Trigger || i1->kind == ObjectInfo::Kind::Trigger;
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& p = man->getContactPoint(k);
            if (!PointCounts(p, trigger)) continue;
            Collider* c0 = ResolveCollider(o0, p.m_index0);
            Collider* c1 = ResolveCollider(o1, p.m_index1);
            if (!c0 || !c1) continue;
            if (trigger) {
                // minmax returns references to the two ids, so the key must not outlive the
                // colliders; the map stores its own copy.
                auto key = std::minmax(c0->_internal->id, c1->_internal->id);
                if (!triggers.count(key)) {
                    bool first = c0->_internal->id < c1->_internal->id;
                    triggers[key] = TriggerPair{first ? c0 : c1, first ? c1 : c0};
                }
                continue;
            }
            // The manifold's body order is not a stable identity, so A is the lower id: with ids 7
            // and 3 the sides swap and the key is (3, 7) in each step. Without this a lasting
            // contact could look like an exit and a new enter.
            const bool swap = i0->id > i1->id;
            const ObjectInfo* a = swap ? i1 : i0;
            const ObjectInfo* b = swap ? i0 : i1;
            Collider* ca = swap ? c1 : c0;
            Collider* cb = swap ? c0 : c1;
            auto key = std::make_pair(a->id, b->id);
            auto it = collisions.find(key);
            if (it == collisions.end()) {
                NewCollision nc;
                nc.a = a;
                nc.b = b;
                nc.pair.colliderA = ca;
                nc.pair.colliderB = cb;
                nc.pair.bodyA = a->body;
                nc.pair.bodyB = b->body;
                nc.pair.ownerA = OwnerObject(a);
                nc.pair.ownerB = OwnerObject(b);
                // A side without a body counts as at rest. If A falls at (0, -5, 0) onto static
                // ground, forA gets (0, 5, 0) and forB (0, -5, 0).
                Vector3 va = a->body ? a->body->_internal->preStepVelocity : Vector3{};
                Vector3 vb = b->body ? b->body->_internal->preStepVelocity : Vector3{};
                nc.forA._collider = cb;
                nc.forA._rigidbody = b->body;
                nc.forA._sceneObject = OwnerObject(b);
                nc.forA._relativeVelocity = vb - va;
                nc.forB._collider = ca;
                nc.forB._rigidbody = a->body;
                nc.forB._sceneObject = OwnerObject(a);
                nc.forB._relativeVelocity = va - vb;
                it = collisions.emplace(key, std::move(nc)).first;
            }
            // normalWorldOnB points from body 1 towards body 0, i.e. into body 0.
            Vector3 nOn0 = FromBt(p.m_normalWorldOnB);
            // nA must point into A. After a swap A is body 1, so the sign turns; B gets the
            // opposite normal below.
            Vector3 nA = swap ? -nOn0 : nOn0;
            Vector3 point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            float imp = p.getAppliedImpulse();
            it->second.forA._contacts.push_back(ContactPoint{point, nA, p.getDistance(), ca, cb});
            it->second.forB._contacts.push_back(ContactPoint{point, -nA, p.getDistance(), cb, ca});
            // Sums the normal impulses; friction is not part of getAppliedImpulse. Two points of 3
            // along an upward nA give A (0, 6, 0) and B (0, -6, 0).
            it->second.forA._impulse += nA * imp;
            it->second.forB._impulse -= nA * imp;
        }
    }

    _inDispatch = true;
    auto deliverCollision = [](SceneObject* owner, const Collision& col, ContactPhase phase) {
        if (!IsAlive(owner)) return;
        for (auto& ref : ComponentsOf(owner)) {
            // Checked again before each call, since an earlier handler may have destroyed or
            // disabled this component.
            Component* c = ref.Get();
            if (!c || !c->IsActiveAndEnabled()) continue;
            Lifecycle::Guard(c, "Collision callback", [&] {
                switch (phase) {
                    case ContactPhase::Enter: c->OnCollisionEnter(col); break;
                    case ContactPhase::Stay: c->OnCollisionStay(col); break;
                    case ContactPhase::Exit: c->OnCollisionExit(col); break;
                }
            });
        }
    };
    auto deliverTrigger = [](Collider* self, Collider* other, ContactPhase phase) {
        if (!IsAlive(self) || !IsAlive(other)) return;
        SceneObject* own = self->GetSceneObject();
        Rigidbody* body = self->AttachedRigidbody();
        SceneObject* bodyObj = body ? body->GetSceneObject() : nullptr;
        // The collider's own object hears first, then the body's object; when they are the same
        // the second entry is null, so no component is called twice.
        SceneObject* targets[2] = {own, bodyObj != own ? bodyObj : nullptr};
        Ref<Collider> otherRef(other);
        for (SceneObject* t : targets) {
            if (!IsAlive(t)) continue;
            for (auto& ref : ComponentsOf(t)) {
                Component* c = ref.Get();
                // Resolved for each call because the handler receives a reference, which needs a
                // live collider.
                Collider* o = otherRef.Get();
                if (!c || !o || !c->IsActiveAndEnabled()) continue;
                Lifecycle::Guard(c, "Trigger callback", [&] {
                    switch (phase) {
                        case ContactPhase::Enter: c->OnTriggerEnter(*o); break;
                        case ContactPhase::Stay: c->OnTriggerStay(*o); break;
                        case ContactPhase::Exit: c->OnTriggerExit(*o); break;
                    }
                });
            }
        }
    };

    // Collisions: enter or stay for current pairs, exit for pairs gone.
    std::map<std::pair<std::uint64_t, std::uint64_t>, CollisionPair> previous;
    // Leaves _collisions empty, to be refilled with just this step's pairs, while previous holds
    // those of the last step.
    previous.swap(_collisions);
    for (auto& [key, nc] : collisions) {
        const ContactPhase phase = previous.count(key) ? ContactPhase::Stay : ContactPhase::Enter;
        _collisions[key] = nc.pair;
        deliverCollision(nc.pair.ownerA.Get(), nc.forA, phase);
        deliverCollision(nc.pair.ownerB.Get(), nc.forB, phase);
    }
    for (auto& [key, pair] : previous) {
        if (collisions.count(key)) continue;
        // An exit names the other side but has no contacts, so GetContact throws there.
        Collision forA, forB;
        forA._collider = pair.colliderB;
        forA._rigidbody = pair.bodyB;
        forA._sceneObject = pair.ownerB;
        forB._collider = pair.colliderA;
        forB._rigidbody = pair.bodyA;
        forB._sceneObject = pair.ownerA;
        deliverCollision(pair.ownerA.Get(), forA, ContactPhase::Exit);
        deliverCollision(pair.ownerB.Get(), forB, ContactPhase::Exit);
    }

    std::map<std::pair<std::uint64_t, std::uint64_t>, TriggerPair> previousTriggers;
    previousTriggers.swap(_triggers);
    for (auto& [key, tp] : triggers) {
        const ContactPhase phase = previousTriggers.count(key) ? ContactPhase::Stay : ContactPhase::Enter;
        _triggers[key] = tp;
        Collider* a = tp.a.Get();
        Collider* b = tp.b.Get();
        deliverTrigger(a, b, phase);
        deliverTrigger(b, a, phase);
    }
    for (auto& [key, tp] : previousTriggers) {
        if (triggers.count(key)) continue;
        // deliverTrigger needs both colliders alive, so a collider destroyed while overlapping
        // causes no exit on the other one.
        deliverTrigger(tp.a.Get(), tp.b.Get(), ContactPhase::Exit);
        deliverTrigger(tp.b.Get(), tp.a.Get(), ContactPhase::Exit);
    }

    std::vector<Ref<Joint>> broken;
    // Takes the list out first: a joint added while these handlers run waits for the next call.
    broken.swap(_brokenJoints);
    for (auto& ref : broken) {
        Joint* j = ref.Get();
        if (!j || j->_internal->breakReported) continue;
        j->_internal->breakReported = true;
        // Read before the handlers, any of which may destroy the joint.
        const float force = j->BreakForce();
        for (auto& cref : ComponentsOf(j->GetSceneObject())) {
            Component* c = cref.Get();
            if (!c || !c->IsActiveAndEnabled()) continue;
            Lifecycle::Guard(c, "OnJointBreak", [&] { c->OnJointBreak(force); });
        }
        // Resolved again, as a handler may already have destroyed the joint.
        if (Joint* still = ref.Get()) Destroy(still);
    }
    _inDispatch = false;
    // Runs after the flag is cleared, so that changes made by the handlers are handled outside the
    // dispatch.
    Sync();
}

}  // namespace Engine
