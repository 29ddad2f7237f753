#pragma once

// Private to engine/Physics: the one Bullet world, the registries of colliders, bodies and joints,
// the step with its events, and the queries. Its methods live in files named for their job:
// WorldRegistry.cpp, WorldStructure.cpp, WorldJoints.cpp, WorldStep.cpp, ContactEvents.cpp and
// WorldQueries.cpp.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Physics/Collision.h"
#include "engine/Physics/Internal/PhysicsInternal.h"
#include "engine/Physics/RaycastHit.h"

namespace Engine {

class Collider;
class Rigidbody;
class Joint;
class SceneObject;

// Global settings survive world rebuilds; the engine reset puts them back to defaults.
struct PhysicsSettings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};  // m/s^2
    bool queriesHitTriggers = true;
    std::array<std::uint32_t, 32> collisionMask{};  // bit j of [i]: layer i collides with layer j
    std::array<std::string, 32> layerNames;
    PhysicsSettings();
    bool Collides(int a, int b) const { return (collisionMask[a & 31] >> (b & 31)) & 1u; }
};

class PhysicsWorld {
public:
    static PhysicsWorld& Get();
    static PhysicsWorld* Existing();
    static PhysicsSettings& Settings();
    // Engine reset: no component is alive any more; the world and settings start afresh.
    static void Reset();

    ~PhysicsWorld();

    btDiscreteDynamicsWorld& World() { return *_world; }

    void Register(Collider* c);
    void Unregister(Collider* c);
    void Register(Rigidbody* b);
    void Unregister(Rigidbody* b);
    void Register(Joint* j);
    void Unregister(Joint* j);
    void MarkStructureDirty() { _structureDirty = true; }

    // Brings Bullet up to date with the components and transforms.
    void Sync();
    // What a force on `b` needs: its own pose brought up to date (all of Sync() when the structure
    // or the hierarchy changed since the last one).
    void SyncBody(Rigidbody* b);
    // One step: sync, drag, Bullet's step, poses back to transforms, joint breaks, events.
    void Step(float dt);

    // Queries. Hits are filtered by the collider's layer, trigger flag and the origin-inside rule,
    // and sorted nearest first; `exclude` skips one Bullet object (a wheel's own body).
    void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                    bool hitTriggers, std::vector<RaycastHit>& out, bool nearestOnly,
                    const btCollisionObject* exclude = nullptr);
    std::vector<Collider*> Overlap(btConvexShape& shape, const btTransform& pose, int layerMask, bool hitTriggers);

    // The collider behind a Bullet object and a compound child / triangle index.
    static Collider* ResolveCollider(const btCollisionObject* object, int childIndex);
    // World transform of a collider's shape as held by Bullet; false when it is not in the world.
    bool ColliderShapeTransform(const Collider* c, btTransform& out, const btCollisionShape** shape) const;

    const std::vector<Rigidbody*>& Bodies() const { return _bodies; }
    std::uint64_t NextId() { return ++_nextId; }

private:
    PhysicsWorld();
    struct Filter;

    void RefreshStructure(bool full);
    void RebuildCollider(Collider* c);
    void RebuildBody(Rigidbody* b);
    void RemoveColliderObject(Collider* c);
    void RemoveBodyFromWorld(Rigidbody* b);
    void SyncPoses();
    void SyncBodyPose(Rigidbody* b);
    void SyncJoints();
    void DestroyConstraint(Joint* j);
    void CaptureJointFrames(Joint* j, Rigidbody* a, Rigidbody* b);
    void BuildJoint(Joint* j);
    void UpdateJointLimits(Joint* j);
    void CheckJointBreaks(float dt);
    void CollectAndDispatchEvents();

    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<Filter> _filter;

    std::vector<Collider*> _colliders;  // creation order
    std::vector<Rigidbody*> _bodies;
    std::vector<Joint*> _joints;
    std::vector<Rigidbody*> _writeOrder;  // bodies, parents before children
    bool _structureDirty = true;
    std::uint64_t _hierarchyVersion = ~0ull;
    std::uint64_t _nextId = 0;
    bool _inDispatch = false;
    float _lastStep = 0.02f;  // seconds

    // Pairs touching after the last step, keyed by the two object ids (lower first).
    struct CollisionPair {
        Ref<Collider> colliderA, colliderB;  // first contact's colliders
        Ref<Rigidbody> bodyA, bodyB;
        Ref<SceneObject> ownerA, ownerB;
    };
    struct TriggerPair {
        Ref<Collider> a, b;
    };
    std::map<std::pair<std::uint64_t, std::uint64_t>, CollisionPair> _collisions;
    std::map<std::pair<std::uint64_t, std::uint64_t>, TriggerPair> _triggers;
    std::vector<Ref<Joint>> _brokenJoints;
};

}  // namespace Engine
