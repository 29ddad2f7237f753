#pragma once

// Private to engine/Physics: the Bullet world with continuous collision detection for fast bodies.

#include <btBulletDynamicsCommon.h>

namespace Engine {

// Bullet's discrete step lets a body that moves further in one step than it and a wall are thick
// land beyond the wall (a car at 60 m/s moves 1.2 m per step). Before the move, every dynamic body
// going further than a share of its own thickness sweeps each convex part of its shape along its
// motion; when that runs into something it would sink into, the body stops just inside the contact,
// which the next step's contacts then resolve. Only the linear motion is swept.
class ContinuousDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void integrateTransforms(btScalar timeStep) override;

private:
    // Share (0..1] of this step's motion the body may make before it meets something.
    btScalar AllowedMotion(btRigidBody& body, const btVector3& motion) const;
    bool AnythingInReach(const btRigidBody& body, const btTransform& from, const btVector3& motion) const;
};

}  // namespace Engine
