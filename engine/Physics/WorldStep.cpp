// One fixed physics step: drag, Bullet's step, poses back to the transforms, joint breaks, events.

#include "engine/Physics/Internal/PhysicsWorld.h"

#include <algorithm>

#include "engine/Objects/Transform.h"
#include "engine/Physics/Joint.h"
#include "engine/Physics/Rigidbody.h"

namespace Engine {


// Brings Bullet up to date with the components, applies drag and the spin limit, advances the
// world by dt and writes the new poses to the transforms. A zero or negative dt does nothing. Sync
// has to come first, because it settles which bodies are in the world and fills _writeOrder with
// parents before children. Joint breaks and events come last, once the body transforms hold the
// result.
void PhysicsWorld::Step(float dt) {
    if (dt <= 0.0f) return;
    _lastStep = dt;
    Sync();
    for (Rigidbody* b : _bodies) {
        auto& bi = *b->_internal;
        if (!bi.inWorld) continue;
        btRigidBody* body = bi.body.get();
        if (b->IsKinematic()) {
            // Bullet reads a kinematic body's motion state during the step and derives its
            // velocity from the change, so the target goes there.
            if (bi.hasMoveTarget) bi.motion->pose = ComTransform(bi.targetPosition, bi.targetRotation, bi.com);
            bi.preStepVelocity = FromBt(body->getLinearVelocity());
            continue;
        }
        if (body->isActive()) {
            // Clamped at zero, or strong drag would reverse the motion: drag 60 at dt 0.02 gives 1
            // - 1.2 = -0.2. Drag 2 gives 0.96.
            float ld = std::max(0.0f, 1.0f - b->Drag() * dt);
            float ad = std::max(0.0f, 1.0f - b->AngularDrag() * dt);
            btVector3 w = body->getAngularVelocity() * ad;
            float wl = w.length();
            if (wl > b->MaxAngularVelocity() && wl > 0.0f) w *= b->MaxAngularVelocity() / wl;
            body->setLinearVelocity(body->getLinearVelocity() * ld);
            body->setAngularVelocity(w);
        }
        bi.preStepVelocity = FromBt(body->getLinearVelocity());
    }
    for (Joint* j : _joints) j->_internal->feedback = btJointFeedback();

    // Zero sub-steps makes Bullet take one step of exactly dt, with no time carried over.
    _world->stepSimulation(dt, 0, dt);

    for (Rigidbody* b : _writeOrder) {
        auto& bi = *b->_internal;
        if (!bi.inWorld) continue;
        Transform* t = b->GetTransform();
        if (b->IsKinematic()) {
            if (bi.hasMoveTarget) {
                t->SetWorldPoseFromPhysics(bi.targetPosition, bi.targetRotation);
                bi.hasMoveTarget = false;
                bi.poseVersion = t->PoseVersion();
            }
            // A kinematic body that follows its transform (or a moving parent) picks that up at
            // the next sync.
            continue;
        }
        // Asleep bodies are written only when a parent body's write just dragged their transform.
        if (bi.body->isActive() || t->PoseVersion() != bi.poseVersion) {
            const btTransform& w = bi.body->getWorldTransform();
            Quaternion q = FromBt(w.getRotation()).Normalized();
            // Bullet's origin is the centre of mass: with com (0, 1, 0), no rotation and origin
            // height 5, the transform lands at 4.
            Vector3 p = FromBt(w.getOrigin()) - q * bi.com;
            t->SetWorldPoseFromPhysics(p, q);
        }
        // Marks this write as known, or the next SyncBodyPose would take it for an outside move
        // and wake the body.
        bi.poseVersion = t->PoseVersion();
    }
    CheckJointBreaks(dt);
    CollectAndDispatchEvents();
}

}  // namespace Engine
