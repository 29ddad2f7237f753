// The one Bullet world: its lifetime, global settings, the broadphase filter, and the registry of
// colliders, bodies and joints.

#include "engine/Physics/Internal/PhysicsWorld.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Internal/ContinuousDynamicsWorld.h"
#include "engine/Physics/Joint.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Runtime/EngineReset.h"
#include "engine/Runtime/FrameLoop.h"

namespace Engine {

// Keeps one lazily created Bullet world and the lists that colliders, bodies and joints enter and
// leave. Registering only records a component and marks it stale, and its Bullet side is built at
// a later sync; unregistering takes the Bullet objects out at once. Two callbacks, one for
// broadphase pairs and one for contact points, go from a Bullet object's user pointer back to the
// components to decide who meets and with what friction and bounce. The settings live apart from
// the world, so they can be read before it exists.
void RegisterWheelSystem();  // WheelSystem.cpp

namespace {

// Created on first use, ended by the engine reset. Never freed at process exit, so components that
// outlive the object model there still find it.
PhysicsWorld* g_world = nullptr;

PhysicsSettings& SettingsStorage() {
    static PhysicsSettings settings;
    return settings;
}

// The flag outlives the world, so a world created again after a reset does not register the hook
// and the step a second time.
void RegisterModuleOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterResetHook([] { PhysicsWorld::Reset(); });
    // The wheel colliders push their bodies before the step; the step then reports its events.
    RegisterWheelSystem();
    // The step asks Get for the world on each call instead of capturing it, because Reset can
    // delete the world and a later Get makes another.
    FrameLoop::AddFixedStepSystem(200, [](float dt) { PhysicsWorld::Get().Step(dt); }, "Physics step");
}

// The larger enumerator of the two wins, so the enum's order is the priority and swapping the
// colliders gives the same result. With 0.2 and 0.6, Average gives 0.4 and Multiply 0.12.
float Combine(float a, float b, PhysicMaterialCombine ma, PhysicMaterialCombine mb) {
    switch (std::max(ma, mb)) {
        case PhysicMaterialCombine::Average: return 0.5f * (a + b);
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
    }
    return 0.5f * (a + b);
}

// Per contact: the two colliders' materials decide friction and bounce (Bullet would multiply).
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                  const btCollisionObjectWrapper* w1, int, int index1) {
    // The index is a compound child for a body but can be a triangle number for a mesh;
    // ResolveCollider uses it only for bodies.
    Collider* c0 = PhysicsWorld::ResolveCollider(w0->getCollisionObject(), index0);
    Collider* c1 = PhysicsWorld::ResolveCollider(w1->getCollisionObject(), index1);
    // With a collider missing on either side, as for a body on its placeholder shape, the values
    // Bullet combined before this call stand.
    if (!c0 || !c1) return false;
    const PhysicMaterial& m0 = c0->Material();
    const PhysicMaterial& m1 = c1->Material();
    // A Bullet contact has a single sliding friction value, so each side offers the larger of its
    // two: 0.4 dynamic and 0.6 static count as 0.6.
    float f0 = std::max(m0.dynamicFriction, m0.staticFriction);
    float f1 = std::max(m1.dynamicFriction, m1.staticFriction);
    cp.m_combinedFriction = Combine(f0, f1, m0.frictionCombine, m1.frictionCombine);
    cp.m_combinedRestitution = Combine(m0.bounciness, m1.bounciness, m0.bounceCombine, m1.bounceCombine);
    return true;
}

}  // namespace

PhysicsSettings::PhysicsSettings() {
    collisionMask.fill(0xffffffffu);
    layerNames[0] = "Default";
    layerNames[1] = "TransparentFX";
    layerNames[2] = "Ignore Raycast";
    layerNames[4] = "Water";
    layerNames[5] = "UI";
}

// Broadphase filter: layers, static-static, a body's own triggers.
struct PhysicsWorld::Filter : public btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        auto* a = static_cast<ObjectInfo*>(o0->getUserPointer());
        auto* b = static_cast<ObjectInfo*>(o1->getUserPointer());
        if (!a || !b) return false;
        if (a->body && a->body == b->body) return false;
        if (!Settings().Collides(a->layer, b->layer)) return false;
        const bool trig = a->kind == ObjectInfo::Kind::Trigger || b->kind == ObjectInfo::Kind::Trigger;
        // Something has to move: static scenery never meets static scenery.
        if (!a->body && !b->body) return false;
        // Two solid objects need at least one dynamic body: a kinematic platform pairs with a
        // dynamic crate but not with a wall or another platform. Triggers skip this test, so a
        // kinematic body can still set one off.
        if (!trig) {
            const bool dynA = a->kind == ObjectInfo::Kind::Body && !o0->isStaticOrKinematicObject();
            const bool dynB = b->kind == ObjectInfo::Kind::Body && !o1->isStaticOrKinematicObject();
            if (!dynA && !dynB) return false;
        }
        return true;
    }
};

PhysicsWorld& PhysicsWorld::Get() {
    if (!g_world) {
        RegisterModuleOnce();
        g_world = new PhysicsWorld();
    }
    return *g_world;
}

// Null before the first Get and after a reset that deleted the world; unlike Get it never creates
// one, so callers must check.
PhysicsWorld* PhysicsWorld::Existing() { return g_world; }
PhysicsSettings& PhysicsWorld::Settings() { return SettingsStorage(); }

void PhysicsWorld::Reset() {
    if (g_world && (!g_world->_colliders.empty() || !g_world->_bodies.empty() || !g_world->_joints.empty())) {
        // Components that outlived the object model (not owned by a scene object) keep working, so
        // the world is only cleared of what belongs to nobody.
        Log::Warning("Physics reset with " + std::to_string(g_world->_bodies.size()) + " bodies and " +
                     std::to_string(g_world->_colliders.size()) + " colliders still registered");
        SettingsStorage() = PhysicsSettings();
        // Bullet holds its own copy of gravity, so restoring the settings alone would leave the
        // kept world with the old value.
        g_world->_world->setGravity(ToBt(SettingsStorage().gravity));
        g_world->_collisions.clear();
        g_world->_triggers.clear();
        return;
    }
    // Reached with empty lists or with no world at all, where deleting null does nothing. The next
    // Get builds a fresh world from the default settings.
    delete g_world;
    g_world = nullptr;
    SettingsStorage() = PhysicsSettings();
}

PhysicsWorld::PhysicsWorld() {
    _config = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The world keeps raw pointers to the four parts made above, and its pair cache one to the
    // filter, so they must all stay alive as long as it uses them.
    _world = std::make_unique<ContinuousDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(), _config.get());
    _filter = std::make_unique<Filter>();
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    _world->setGravity(ToBt(Settings().gravity));
    _world->getSolverInfo().m_numIterations = 10;
    // This is a global of Bullet, called only for contacts where an object carries
    // CF_CUSTOM_MATERIAL_CALLBACK; the flag is set wherever bodies and collider objects are built.
    gContactAddedCallback = &ContactAdded;
    // Rays and contacts report the collider behind each compound child.
    _world->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Constraints refer to bodies, so they go first. The bodies are only taken out of the world
    // here, not freed.
    for (Joint* j : _joints) DestroyConstraint(j);
    for (Collider* c : _colliders) RemoveColliderObject(c);
    for (Rigidbody* b : _bodies) RemoveBodyFromWorld(b);
}


void PhysicsWorld::Register(Collider* c) {
    auto& in = *c->_internal;
    if (in.registered) return;
    in.registered = true;
    in.id = NextId();
    // All bits set stands for "no pose copied yet", so the first comparison with the transform's
    // version finds a difference.
    in.poseVersion = ~0ull;
    _colliders.push_back(c);
    _structureDirty = true;
}

void PhysicsWorld::Unregister(Collider* c) {
    auto& in = *c->_internal;
    if (!in.registered) return;
    RemoveColliderObject(c);
    if (in.owner && in.owner->_internal) in.owner->_internal->compoundDirty = true;
    // A body that still lists it as a compound child must not touch it again.
    for (Rigidbody* b : _bodies) {
        auto& ch = b->_internal->children;
        for (auto& x : ch)
            if (x == c) {
                // The slot is emptied, not erased, so the later children keep the positions that
                // match their compound indices until RebuildBody packs the list.
                x = nullptr;
                b->_internal->compoundDirty = true;
            }
    }
    in.registered = false;
    in.owner = nullptr;
    in.active = false;
    _colliders.erase(std::remove(_colliders.begin(), _colliders.end(), c), _colliders.end());
    _structureDirty = true;
}

void PhysicsWorld::Register(Rigidbody* b) {
    auto& in = *b->_internal;
    if (in.registered) return;
    in.registered = true;
    in.id = NextId();
    in.info.id = in.id;
    in.poseVersion = ~0ull;
    _bodies.push_back(b);
    _structureDirty = true;
}

void PhysicsWorld::Unregister(Rigidbody* b) {
    auto& in = *b->_internal;
    if (!in.registered) return;
    for (Joint* j : _joints) {
        auto& ji = *j->_internal;
        if (ji.bodyA == b || ji.bodyB == b) {
            DestroyConstraint(j);
            ji.dirty = true;
            ji.recapture = true;
        }
    }
    RemoveBodyFromWorld(b);
    for (Collider* c : _colliders)
        if (c->_internal->owner == b) {
            c->_internal->owner = nullptr;
            c->_internal->active = false;  // forces a rebuild as static or under another body
            RemoveColliderObject(c);
        }
    in.children.clear();
    in.registered = false;
    _bodies.erase(std::remove(_bodies.begin(), _bodies.end(), b), _bodies.end());
    _writeOrder.erase(std::remove(_writeOrder.begin(), _writeOrder.end(), b), _writeOrder.end());
    _structureDirty = true;
}

void PhysicsWorld::Register(Joint* j) {
    auto& in = *j->_internal;
    if (in.registered) return;
    in.registered = true;
    in.id = NextId();
    in.dirty = true;
    in.recapture = true;
    _joints.push_back(j);
}

void PhysicsWorld::Unregister(Joint* j) {
    auto& in = *j->_internal;
    if (!in.registered) return;
    DestroyConstraint(j);
    in.registered = false;
    _joints.erase(std::remove(_joints.begin(), _joints.end(), j), _joints.end());
}

}  // namespace Engine
