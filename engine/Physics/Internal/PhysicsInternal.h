#pragma once

// Private to engine/Physics: the Bullet side of colliders, bodies and joints. Only .cpp files of
// this folder include it.

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector3.h"

namespace Engine {

class Collider;
class Rigidbody;
class Joint;

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// User pointer of every Bullet collision object we create.
struct ObjectInfo {
    enum class Kind { Body, Static, Trigger };
    Kind kind = Kind::Static;
    Rigidbody* body = nullptr;    // Body: the body; Trigger: the body it is attached to, if any
    Collider* collider = nullptr; // Static / Trigger: the collider
    int layer = 0;
    std::uint64_t id = 0;         // creation order, for stable event order
};

struct ColliderInternal {
    std::uint64_t id = 0;
    bool registered = false;
    // What the world last built for this collider.
    bool active = false;
    bool trigger = false;
    int layer = 0;
    Rigidbody* owner = nullptr;   // the body holding it (compound child, or the body a trigger follows)
    std::uint64_t poseVersion = ~0ull;
    bool shapeDirty = true;
    bool warnedConcave = false;
    Vector3 builtScale;
    std::unique_ptr<btCollisionShape> shape;      // the collider's own shape, centred on its local frame
    std::unique_ptr<btTriangleMesh> triangles;    // storage of a concave mesh shape
    btTransform shapeLocal = btTransform::getIdentity();  // shape frame in the object frame (scaled centre)
    // Static and trigger colliders are Bullet objects of their own.
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    ObjectInfo info;
    // Body colliders: place in the owner's compound and the pose relative to the body object.
    int compoundIndex = -1;
    Vector3 relPosition;
    Quaternion relRotation;
};

struct KinematicMotionState : public btMotionState {
    btTransform pose = btTransform::getIdentity();
    void getWorldTransform(btTransform& t) const override { t = pose; }
    void setWorldTransform(const btTransform&) override {}
};

struct RigidbodyInternal {
    std::uint64_t id = 0;
    bool registered = false;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // a body without colliders still needs a shape
    std::unique_ptr<KinematicMotionState> motion;
    std::unique_ptr<btRigidBody> body;
    ObjectInfo info;
    std::vector<Collider*> children;  // compound child index -> collider
    bool inWorld = false;
    bool compoundDirty = true;
    bool customCom = false;
    Vector3 com;                     // metres, object-local, unscaled axes
    std::uint64_t poseVersion = ~0ull;  // transform version after our last write
    bool hasMoveTarget = false;
    Vector3 targetPosition;
    Quaternion targetRotation;
    Vector3 preStepVelocity;         // m/s, linear velocity before the last step's solver
    // Wheel sub-steps for this body.
    float substepSpeedThreshold = 5.0f;  // m/s
    int substepsBelow = 10;
    int substepsAbove = 5;
    int wheelCount = 0;              // wheel colliders driving this body (set by the wheel system)
};

struct JointInternal {
    std::uint64_t id = 0;
    bool registered = false;
    bool dirty = true;        // rebuild the constraint at the next sync
    bool recapture = true;    // and take its frames from the bodies' poses then (settings changed)
    bool limitsDirty = false;
    bool broken = false;
    bool breakReported = false;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    btJointFeedback feedback;
    Rigidbody* bodyA = nullptr;
    Rigidbody* bodyB = nullptr;
    btTransform frameA = btTransform::getIdentity();  // in body A's centre-of-mass frame
    btTransform frameB = btTransform::getIdentity();
    // The frames as taken when the joint was set up: in A's object frame, and in B's object frame
    // (world space without B). A body rebuilt later (kinematic switch, colliders added or removed,
    // a new centre of mass) keeps the joint's zero pose and anchors.
    btTransform objectFrameA = btTransform::getIdentity();
    btTransform objectFrameB = btTransform::getIdentity();
    float referenceAngle = 0.0f;
};

// Pose of a body object from the Bullet centre-of-mass transform and back.
inline btTransform ComTransform(const Vector3& objectPosition, const Quaternion& objectRotation, const Vector3& com) {
    return btTransform(ToBt(objectRotation), ToBt(objectPosition + objectRotation * com));
}

}  // namespace Engine
