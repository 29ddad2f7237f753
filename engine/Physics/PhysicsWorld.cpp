/*
 * Keeps a Bullet world in step with the engine's colliders, bodies and joints, advances it, and
 * reports what touched. Registering a component just files it and marks work to do; Sync later
 * rebuilds what changed, in the order structure, poses, joints, since joint frames need finished
 * bodies. Step syncs, applies drag, runs Bullet once, writes poses back to transforms, then
 * collects contacts and calls the handlers, during which Sync does nothing. Pose versions tell
 * transforms moved elsewhere from those written here. Queries sync first and map Bullet objects
 * back to colliders through the ObjectInfo in their user pointer.
 */
#include "engine/Physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_set>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/ConfigurableJoint.h"
#include "engine/Physics/HingeJoint.h"
#include "engine/Physics/Internal/ContinuousDynamicsWorld.h"
#include "engine/Physics/Joint.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Rendering/Mesh.h"
#include "engine/Runtime/EngineReset.h"
#include "engine/Runtime/FrameLoop.h"

namespace Engine {

void RegisterWheelSystem();  // WheelSystem.cpp

namespace {

// Created on first use, ended by the engine reset. Never freed at process exit, so components that
// outlive the object model there still find it.
PhysicsWorld* g_world = nullptr;

// The settings live outside the world, so they can be read and changed before one exists. A
// function static is built at the first call, which keeps it independent of the order in which
// globals are initialised.
PhysicsSettings& SettingsStorage() {
    static PhysicsSettings settings;
    return settings;
}

// The flag outlives the world. Reset may delete the world and Get may build another, but the hook
// and the step must not be registered twice, or one tick would step the physics twice.
void RegisterModuleOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterResetHook([] { PhysicsWorld::Reset(); });
    // The wheel colliders push their bodies before the step; the step then reports its events.
    RegisterWheelSystem();
    // The lambda asks Get for the world at each tick. A captured pointer would dangle once Reset
    // has deleted the world.
    FrameLoop::AddFixedStepSystem(200, [](float dt) { PhysicsWorld::Get().Step(dt); }, "Physics step");
}

// Runs a handler and turns whatever it throws into a log line with the name of the component's
// object. An exception that got through would leave _inDispatch set, and later calls of Sync would
// return at once.
template <class F>
void Guarded(Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        SceneObject* o = c->GetSceneObject();
        Log::Error(std::string(what) + " of '" + (o ? o->GetName() : std::string("?")) + "' threw: " + e.what());
    } catch (...) {
        SceneObject* o = c->GetSceneObject();
        Log::Error(std::string(what) + " of '" + (o ? o->GetName() : std::string("?")) + "' threw");
    }
}

// Components of `owner` at the time of the call, held checked so a handler may destroy others.
std::vector<Ref<Component>> ComponentsOf(SceneObject* owner) {
    std::vector<Ref<Component>> out;
    if (!owner) return out;
    const int n = owner->ComponentCount();
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out.emplace_back(owner->GetComponentAt(i));
    return out;
}

bool IsActive(const Component* c) { return c && c->IsAlive() && c->GetSceneObject() && c->IsActiveAndEnabled(); }
// Looks at the object's active state and leaves out the component's own enabled flag, unlike
// IsActive. Bodies are tested this way, colliders and joints with IsActive.
bool ObjectActive(const Component* c) {
    return c && c->IsAlive() && c->GetSceneObject() && c->GetSceneObject()->ActiveInHierarchy();
}

// Walks from the collider's own object up through its parents and takes the nearest body on an
// active object. An inactive body is passed over, so the collider may fall to a body higher up.
// Null means that no body owns it.
Rigidbody* FindOwnerBody(Collider* c) {
    for (SceneObject* o = c->GetSceneObject(); o; o = o->ParentObject()) {
        if (Rigidbody* rb = o->GetComponent<Rigidbody>()) {
            if (ObjectActive(rb)) return rb;
        }
    }
    return nullptr;
}

// Volume of the shape's axis-aligned bounding box, a rough weight for the centre of mass. A sphere
// of radius 0.5 counts as 1.0, the volume of the cube around it. The lower bound keeps a flat
// shape from weighing nothing.
float ShapeVolume(const btCollisionShape* s) {
    btVector3 lo, hi;
    s->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = hi - lo;
    return std::max(1e-6f, e.x() * e.y() * e.z());
}

// The higher enum value of the two modes decides. Friction 0.6 with Average against 0.2 with
// Multiply uses Multiply and gives 0.12. The last return serves a value outside the enum.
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
    // Bullet calls this for pairs in which an object has CF_CUSTOM_MATERIAL_CALLBACK, a flag set
    // below on bodies and on colliders with their own object. The index picks the compound child,
    // so colliders on one body can have different materials.
    Collider* c0 = PhysicsWorld::ResolveCollider(w0->getCollisionObject(), index0);
    Collider* c1 = PhysicsWorld::ResolveCollider(w1->getCollisionObject(), index1);
    // Without both colliders the point keeps the friction and restitution that Bullet had already
    // worked out.
    if (!c0 || !c1) return false;
    const PhysicMaterial& m0 = c0->Material();
    const PhysicMaterial& m1 = c1->Material();
    // Bullet takes one friction coefficient per contact, so the larger value stands for the
    // surface: dynamic 0.4 and static 0.6 enter as 0.6.
    float f0 = std::max(m0.dynamicFriction, m0.staticFriction);
    float f1 = std::max(m1.dynamicFriction, m1.staticFriction);
    cp.m_combinedFriction = Combine(f0, f1, m0.frictionCombine, m1.frictionCombine);
    cp.m_combinedRestitution = Combine(m0.bounciness, m1.bounciness, m0.bounceCombine, m1.bounceCombine);
    return true;
}

}  // namespace

PhysicsSettings::PhysicsSettings() {
    // With every bit set, each layer starts out colliding with all layers, itself included. Layers
    // that get no name below keep the empty string.
    collisionMask.fill(0xffffffffu);
    layerNames[0] = "Default";
    layerNames[1] = "TransparentFX";
    layerNames[2] = "Ignore Raycast";
    layerNames[4] = "Water";
    layerNames[5] = "UI";
}

// Broadphase filter: layers, static-static, a body's own triggers.
struct PhysicsWorld::Filter : public btOverlapFilterCallback {
    // Bullet asks this when it finds a new overlapping pair, and the answer holds for as long as
    // the pair is cached. After a change of layer or kind the object must therefore be added
    // again, as the rebuilds do, or have its pairs dropped.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        auto* a = static_cast<ObjectInfo*>(o0->getUserPointer());
        auto* b = static_cast<ObjectInfo*>(o1->getUserPointer());
        if (!a || !b) return false;
        // Parts of one body do not meet each other. The null test matters, because two static
        // objects also have equal (null) bodies and are judged further down.
        if (a->body && a->body == b->body) return false;
        if (!Settings().Collides(a->layer, b->layer)) return false;
        const bool trig = a->kind == ObjectInfo::Kind::Trigger || b->kind == ObjectInfo::Kind::Trigger;
        // Something has to move: static scenery never meets static scenery.
        if (!a->body && !b->body) return false;
        // A solid pair needs a dynamic body on one side, since neither static nor kinematic
        // objects can be pushed. Trigger pairs skip this test, so a kinematic body can still set
        // off a trigger.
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

// Null when no world has been built. This is for callers that want to pass on a setting without
// creating a world.
PhysicsWorld* PhysicsWorld::Existing() { return g_world; }
PhysicsSettings& PhysicsWorld::Settings() { return SettingsStorage(); }

// Runs as the engine's reset hook. With nothing registered the world is deleted, and the next Get
// builds a fresh one. Otherwise it is kept, because the remaining components hold Bullet objects
// tied to it. The settings return to their defaults in both cases.
void PhysicsWorld::Reset() {
    if (g_world && (!g_world->_colliders.empty() || !g_world->_bodies.empty() || !g_world->_joints.empty())) {
        // Components that outlived the object model (not owned by a scene object) keep working, so
        // the world is only cleared of what belongs to nobody.
        Log::Warning("Physics reset with " + std::to_string(g_world->_bodies.size()) + " bodies and " +
                     std::to_string(g_world->_colliders.size()) + " colliders still registered");
        SettingsStorage() = PhysicsSettings();
        // Replacing the settings does not reach Bullet, so gravity is handed over explicitly.
        g_world->_world->setGravity(ToBt(SettingsStorage().gravity));
        // Once the known pairs are forgotten, no exit events follow for them, and pairs that still
        // touch report an enter again at the next step.
        g_world->_collisions.clear();
        g_world->_triggers.clear();
        return;
    }
    delete g_world;
    g_world = nullptr;
    SettingsStorage() = PhysicsSettings();
}

PhysicsWorld::PhysicsWorld() {
    // The order follows the dependencies: the dispatcher takes the configuration, and the world
    // takes all four parts as raw pointers. The members here own those parts, so they have to
    // outlive the world.
    _config = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<ContinuousDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(), _config.get());
    _filter = std::make_unique<Filter>();
    // This takes the place of Bullet's own group and mask test, which is why objects are added
    // below with group 1 and mask -1.
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    _world->setGravity(ToBt(Settings().gravity));
    _world->getSolverInfo().m_numIterations = 10;
    // The callback is a global of Bullet's, shared by the whole process, and not a setting of this
    // world.
    gContactAddedCallback = &ContactAdded;
    // Rays and contacts report the collider behind each compound child.
    _world->setForceUpdateAllAabbs(false);
}

// The components own their constraints, objects and bodies and may outlive the world, so these are
// taken out while it still exists. Joints go first, because a constraint refers to its bodies.
PhysicsWorld::~PhysicsWorld() {
    for (Joint* j : _joints) DestroyConstraint(j);
    for (Collider* c : _colliders) RemoveColliderObject(c);
    for (Rigidbody* b : _bodies) RemoveBodyFromWorld(b);
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::Register(Collider* c) {
    auto& in = *c->_internal;
    if (in.registered) return;
    in.registered = true;
    in.id = NextId();
    // The largest version number serves as a mark for "not seen yet", so the next refresh takes
    // the collider as moved. No Bullet object is made here; Sync does that when it finds the
    // structure dirty.
    in.poseVersion = ~0ull;
    _colliders.push_back(c);
    _structureDirty = true;
}

// Takes the collider's object out of Bullet at once, because the component may be about to go and
// the world holds a raw pointer. The former body is just marked, and its compound is rebuilt at
// the next Sync.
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
    // Bodies and colliders draw ids from the same source. The copy in the info block lets
    // collision pairs be keyed by id whether a side is a body or a single collider.
    in.info.id = in.id;
    in.poseVersion = ~0ull;
    _bodies.push_back(b);
    _structureDirty = true;
}

// Undoes what depends on the body before letting it go: constraints first, since they refer to it,
// then the Bullet body, then the colliders it owned. A trigger that followed the body loses its
// object as well. The colliders look for a new owner at the next Sync.
void PhysicsWorld::Unregister(Rigidbody* b) {
    auto& in = *b->_internal;
    if (!in.registered) return;
    for (Joint* j : _joints) {
        auto& ji = *j->_internal;
        if (ji.bodyA == b || ji.bodyB == b) {
            DestroyConstraint(j);
            ji.dirty = true;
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
    // Step walks this list to write poses back, so a leftover entry would point to a body that is
    // gone.
    _writeOrder.erase(std::remove(_writeOrder.begin(), _writeOrder.end(), b), _writeOrder.end());
    _structureDirty = true;
}

void PhysicsWorld::Register(Joint* j) {
    auto& in = *j->_internal;
    if (in.registered) return;
    in.registered = true;
    in.id = NextId();
    // The dirty flag is enough here. SyncJoints goes through the joint list at each Sync, so no
    // structure refresh is asked for.
    in.dirty = true;
    _joints.push_back(j);
}

void PhysicsWorld::Unregister(Joint* j) {
    auto& in = *j->_internal;
    if (!in.registered) return;
    DestroyConstraint(j);
    in.registered = false;
    _joints.erase(std::remove(_joints.begin(), _joints.end(), j), _joints.end());
}

// ---------------------------------------------------------------------------------------------
// Shapes and objects

void PhysicsWorld::RemoveColliderObject(Collider* c) {
    auto& in = *c->_internal;
    // Bullet holds a raw pointer to the object, so it leaves the world before it is freed. With no
    // object the call does nothing, which spares the callers a check.
    if (in.object && in.inWorld) _world->removeCollisionObject(in.object.get());
    in.inWorld = false;
    in.object.reset();
}

// Unlike RemoveColliderObject, this keeps the btRigidBody itself, so its velocities carry over
// when RebuildBody takes it out and adds it again.
void PhysicsWorld::RemoveBodyFromWorld(Rigidbody* b) {
    auto& in = *b->_internal;
    if (in.inWorld) _world->removeRigidBody(in.body.get());
    in.inWorld = false;
}

// Builds the Bullet shape at world scale, with its offset from the transform in shapeLocal. Sizes
// use the absolute scale, since Bullet expects positive extents, while centres use the signed one,
// so a mirrored object has its collider on the mirrored side. The shape stays null when there is
// nothing to collide with, and callers have to test for that.
void PhysicsWorld::RebuildCollider(Collider* c) {
    auto& in = *c->_internal;
    Transform* t = c->GetTransform();
    const Vector3 s = t->LossyScale();
    const Vector3 as{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    // The shape goes first and its triangles second, because a triangle-mesh shape refers to the
    // data it was built from.
    in.shape.reset();
    in.triangles.reset();
    in.shapeLocal = btTransform::getIdentity();
    in.builtScale = s;
    in.shapeDirty = false;
    const bool onBody = in.owner != nullptr;
    if (auto* box = dynamic_cast<BoxCollider*>(c)) {
        Vector3 half = Vector3::Scale(box->Size(), as) * 0.5f;
        half = Vector3::Max(half, Vector3{1e-3f, 1e-3f, 1e-3f});
        auto shape = std::make_unique<btBoxShape>(ToBt(half));
        // Thin boxes get a smaller margin. Half extents of 0.5 give the full 0.04, while a
        // smallest half extent of 0.05 gives 0.2 * 0.05 = 0.01.
        shape->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
        in.shape = std::move(shape);
        in.shapeLocal.setOrigin(ToBt(Vector3::Scale(box->Center(), s)));
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
        // A sphere cannot be stretched, so the largest scale axis decides: radius 0.5 at scale (1,
        // 3, 2) becomes 1.5.
        float r = std::max(1e-3f, sphere->Radius() * std::max({as.x, as.y, as.z}));
        in.shape = std::make_unique<btSphereShape>(r);
        in.shapeLocal.setOrigin(ToBt(Vector3::Scale(sphere->Center(), s)));
    } else if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) {
        int axis = static_cast<int>(cap->GetDirection());
        float along = as[axis];
        // The two axes across the capsule set its width. The modulo finds them: for axis 2 they
        // are 0 and 1.
        float across = std::max(as[(axis + 1) % 3], as[(axis + 2) % 3]);
        float r = std::max(1e-3f, cap->Radius() * across);
        // Bullet's capsule height is the distance between the centres of the two caps, so both
        // radii come off. Height 2 and radius 0.5 give 1. If the object is twice as wide, the
        // radius is 1 and the height 0, which leaves a sphere.
        float h = std::max(0.0f, cap->Height() * along - 2.0f * r);
        if (axis == 0) in.shape = std::make_unique<btCapsuleShapeX>(r, h);
        else if (axis == 1) in.shape = std::make_unique<btCapsuleShape>(r, h);
        else in.shape = std::make_unique<btCapsuleShapeZ>(r, h);
        in.shapeLocal.setOrigin(ToBt(Vector3::Scale(cap->Center(), s)));
    } else if (auto* cc = dynamic_cast<CharacterController*>(c)) {
        // A character capsule stands along y, so x and z set its width and y its height.
        float across = std::max(as.x, as.z);
        float r = std::max(1e-3f, cc->Radius() * across);
        float h = std::max(0.0f, cc->Height() * as.y - 2.0f * r);
        in.shape = std::make_unique<btCapsuleShape>(r, h);
        in.shapeLocal.setOrigin(ToBt(Vector3::Scale(cc->Center(), s)));
    } else if (auto* mc = dynamic_cast<MeshCollider*>(c)) {
        const auto& mesh = mc->SharedMesh();
        if (!mesh || mesh->VertexCount() == 0) return;  // nothing to collide with
        const auto& verts = mesh->Vertices();
        if (!mc->Convex() && onBody && !in.warnedConcave) {
            in.warnedConcave = true;
            Log::Warning("MeshCollider on '" + c->GetSceneObject()->GetName() +
                         "' is concave on a moving body; its convex hull is used");
        }
        // A mesh owned by a body becomes a convex hull even when it is marked concave, since
        // Bullet's triangle-mesh shape is meant for objects that do not move.
        if (mc->Convex() || onBody) {
            auto hull = std::make_unique<btConvexHullShape>();
            // The false puts off the bounding-box update for each point; recalcLocalAabb does it
            // once afterwards.
            for (const Vector3& v : verts) hull->addPoint(ToBt(Vector3::Scale(v, s)), false);
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            hull->setMargin(0.01f);
            in.shape = std::move(hull);
        } else {
            const auto& tris = mesh->Triangles();
            if (tris.size() < 3) return;
            auto tm = std::make_unique<btTriangleMesh>();
            // Reads whole triples and ignores one or two indices left over at the end.
            for (size_t i = 0; i + 2 < tris.size(); i += 3)
                tm->addTriangle(ToBt(Vector3::Scale(verts[tris[i]], s)), ToBt(Vector3::Scale(verts[tris[i + 1]], s)),
                                ToBt(Vector3::Scale(verts[tris[i + 2]], s)), false);
            in.shape = std::make_unique<btBvhTriangleMeshShape>(tm.get(), true);
            // btBvhTriangleMeshShape keeps a pointer to this data without owning it, so the data
            // has to live as long as the shape.
            in.triangles = std::move(tm);
        }
    }
}

// Makes a new compound from in.children and brings pose, flags and mass in line with the
// component. The body leaves the world first and is added again at the end, because Bullet sorts
// out static bodies, gravity and pair filtering when a body is added.
void PhysicsWorld::RebuildBody(Rigidbody* b) {
    auto& in = *b->_internal;
    RemoveBodyFromWorld(b);
    in.compoundDirty = false;
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(in.children.size()));
    // Centre of mass: volume-weighted centre of the colliders, unless fixed by the user.
    Vector3 com;
    if (in.customCom) {
        com = in.com;
    } else {
        // Centres are weighted by bounding-box volume: volume 1 at x = 0 and volume 3 at x = 4 put
        // the centre of mass at 12 / 4 = 3. With no usable collider it falls on the body's own
        // origin.
        float vol = 0.0f;
        Vector3 acc;
        for (Collider* c : in.children) {
            if (!c || !c->_internal->shape) continue;
            auto& ci = *c->_internal;
            Vector3 centre = ci.relPosition + ci.relRotation * FromBt(ci.shapeLocal.getOrigin());
            float v = ShapeVolume(ci.shape.get());
            acc += centre * v;
            vol += v;
        }
        com = vol > 0.0f ? acc / vol : Vector3{};
        in.com = com;
    }
    int index = 0;
    std::vector<Collider*> kept;
    for (Collider* c : in.children) {
        if (!c || !c->_internal->shape) continue;
        auto& ci = *c->_internal;
        // Bullet takes a body's origin as its centre of mass, so the children are shifted by the
        // opposite of com.
        btTransform rel(ToBt(ci.relRotation), ToBt(ci.relPosition - com));
        compound->addChildShape(rel * ci.shapeLocal, ci.shape.get());
        // The child's number in the compound must equal its place in in.children, because
        // ResolveCollider uses the one to index the other. Entries that are null or have no shape
        // are therefore left out of both.
        ci.compoundIndex = index++;
        kept.push_back(c);
    }
    in.children = std::move(kept);

    Transform* t = b->GetTransform();
    btTransform pose = ComTransform(t->Position(), t->Rotation(), com);
    btRigidBody* body = in.body.get();
    // A body without colliders gets the placeholder shape, and the flags further down switch off
    // its contact response. It can still fall and be moved.
    const bool empty = in.children.empty();
    btCollisionShape* shape = empty ? static_cast<btCollisionShape*>(in.placeholder.get()) : compound.get();
    // The body is switched to the new shape before in.compound is replaced, since that assignment
    // frees the old compound.
    body->setCollisionShape(shape);
    in.compound = std::move(compound);
    // The world, interpolation and motion-state poses are set together. If one kept the old place,
    // Bullet could read the difference as movement.
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    in.motion->pose = pose;
    in.poseVersion = t->PoseVersion();

    int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b->IsKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (empty) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    body->setCollisionFlags(flags);
    // Mass 0 marks a body that forces do not move. A kinematic body must also stay awake, because
    // Bullet skips sleeping ones when it fetches their new pose.
    if (b->IsKinematic()) {
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        if (empty) {
            float r = 0.5f;
            // There is no shape to measure, so the inertia of a solid sphere of radius 0.5 is
            // used: mass 10 gives 0.4 * 10 * 0.25 = 1 about each axis.
            inertia = btVector3(1, 1, 1) * (0.4f * b->Mass() * r * r);
        } else {
            shape->calculateLocalInertia(b->Mass(), inertia);
        }
        body->setMassProps(b->Mass(), inertia);
        body->updateInertiaTensor();
        body->forceActivationState(in.wheelCount > 0 ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        body->activate(true);
    }
    // Bullet's damping is switched off because Step applies drag itself, and both together would
    // slow the body twice.
    body->setDamping(0.0f, 0.0f);
    body->setSleepingThresholds(0.05f, 0.05f);
    body->setFriction(b->_internal->children.empty() ? 0.6f : b->_internal->children[0]->Material().dynamicFriction);
    if (b->UseGravity()) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    in.info.kind = ObjectInfo::Kind::Body;
    in.info.body = b;
    in.info.layer = b->GetSceneObject()->Layer();
    body->setUserPointer(&in.info);
    if (ObjectActive(b)) {
        _world->addRigidBody(body, 1, -1);
        // The flag keeps addRigidBody from handing out the world's gravity, but the body may still
        // hold a value from an earlier build, so that is cleared here.
        if (!b->UseGravity()) body->setGravity(btVector3(0, 0, 0));
        in.inWorld = true;
    }
    // Joints on or to this body hold frames relative to its centre of mass.
    for (Joint* j : _joints) {
        auto& ji = *j->_internal;
        // Joints without a constraint are marked too, as they may have been waiting for this body
        // to enter the world.
        if (ji.bodyA == b || ji.bodyB == b || ji.constraint == nullptr) ji.dirty = true;
    }
}

// Who owns which collider, which objects exist: run when the hierarchy or a component changed.
// `full`: a physics component changed. Otherwise only the hierarchy did (objects created,
// destroyed or re-parented elsewhere, which happens all the time), and only colliders whose
// transform moved can have changed owner.
void PhysicsWorld::RefreshStructure(bool full) {
    _structureDirty = false;
    _hierarchyVersion = Transform::HierarchyVersion();
    std::vector<Rigidbody*> dirtyBodies;
    for (Rigidbody* b : _bodies) {
        auto& bi = *b->_internal;
        bool active = ObjectActive(b);
        // A change of activity or layer leads to a full rebuild of the body, because adding it
        // again is what makes the broadphase filter its pairs anew.
        if (active != bi.inWorld) bi.compoundDirty = true;
        if (bi.info.layer != b->GetSceneObject()->Layer()) bi.compoundDirty = true;
    }
    for (Collider* c : _colliders) {
        auto& ci = *c->_internal;
        // The shortcut covers active colliders alone. An inactive one is looked at in every pass,
        // because its object may have been switched on without being moved.
        if (!full && !ci.shapeDirty && ci.active && c->GetTransform()->PoseVersion() == ci.poseVersion) continue;
        const bool active = IsActive(c);
        Rigidbody* owner = active ? FindOwnerBody(c) : nullptr;
        const bool trigger = c->IsTrigger();
        const int layer = c->GetSceneObject() ? c->GetSceneObject()->Layer() : 0;
        // The current state is compared with what was last built. A collider that has just moved
        // needs no rebuild; SyncPoses deals with that.
        const bool changed = active != ci.active || owner != ci.owner || trigger != ci.trigger || layer != ci.layer ||
                             ci.shapeDirty || c->GetTransform()->LossyScale() != ci.builtScale;
        if (!changed) continue;
        // Leave the old place.
        if (ci.owner && ci.owner->_internal && !ci.trigger) ci.owner->_internal->compoundDirty = true;
        RemoveColliderObject(c);
        // From here on the fields describe the new state. The lines above needed the old owner and
        // the old trigger flag to find the compound that the collider is leaving.
        ci.active = active;
        ci.owner = owner;
        ci.trigger = trigger;
        ci.layer = layer;
        ci.poseVersion = ~0ull;
        if (!active) continue;
        RebuildCollider(c);
        if (!ci.shape) continue;
        // A solid collider on a body has no Bullet object of its own. The loop over bodies below
        // makes it a child of the body's compound.
        if (owner && !trigger) {
            owner->_internal->compoundDirty = true;
            continue;
        }
        // A Bullet object of its own: static scenery, or a trigger (following its body, if any).
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(ci.shape.get());
        ci.info.kind = trigger ? ObjectInfo::Kind::Trigger : ObjectInfo::Kind::Static;
        ci.info.body = owner;
        ci.info.collider = c;
        ci.info.layer = layer;
        ci.info.id = ci.id;
        obj->setUserPointer(&ci.info);
        // Even a trigger on a moving body is static to Bullet; SyncPoses carries its object along.
        int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (dynamic_cast<CharacterController*>(c)) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        obj->setCollisionFlags(flags);
        obj->setFriction(c->Material().dynamicFriction);
        obj->setRestitution(c->Material().bounciness);
        // Triggers stay awake so they meet sleeping bodies and static scenery alike.
        obj->setActivationState(trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        Transform* t = c->GetTransform();
        obj->setWorldTransform(ToBt(t->Position(), t->Rotation()) * ci.shapeLocal);
        ci.poseVersion = t->PoseVersion();
        ci.object = std::move(obj);
        _world->addCollisionObject(ci.object.get(), 1, -1);
        ci.inWorld = true;
    }
    // Compound membership, in collider creation order for a stable child order.
    for (Rigidbody* b : _bodies) {
        auto& bi = *b->_internal;
        // Bodies are rebuilt after the collider loop has settled the owners, so several changed
        // colliders on one body cost a single rebuild.
        if (!bi.compoundDirty) continue;
        bi.children.clear();
        for (Collider* c : _colliders) {
            auto& ci = *c->_internal;
            if (ci.active && ci.owner == b && !ci.trigger && ci.shape) {
                Transform* bt = b->GetTransform();
                Transform* ct = c->GetTransform();
                // The collider's pose is expressed in the body's frame. For a body at x = 10
                // turned half round the y axis, a collider at x = 11 has relPosition x = -1.
                Quaternion inv = Quaternion::Inverse(bt->Rotation());
                ci.relPosition = inv * (ct->Position() - bt->Position());
                ci.relRotation = inv * ct->Rotation();
                ci.poseVersion = ct->PoseVersion();
                bi.children.push_back(c);
            }
        }
        RebuildBody(b);
    }
    // Poses go back to transforms parents first: a child body's write then lands on its parent's
    // new pose, and the parent's write does not drag the child along after the fact.
    std::vector<std::pair<int, Rigidbody*>> byDepth;
    for (Rigidbody* b : _bodies) {
        int depth = 0;
        for (Transform* t = b->GetTransform()->Parent(); t; t = t->Parent()) ++depth;
        byDepth.emplace_back(depth, b);
    }
    // The sort is stable, so bodies at equal depth keep their registration order.
    std::stable_sort(byDepth.begin(), byDepth.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    _writeOrder.clear();
    for (auto& [depth, b] : byDepth) _writeOrder.push_back(b);
}

void PhysicsWorld::Sync() {
    // Handlers run during the dispatch see the world as the step left it; what they change is
    // applied once the dispatch is over.
    if (_inDispatch) return;
    if (!_structureDirty && _hierarchyVersion == Transform::HierarchyVersion()) {
        // A layer change moves no version; it is cheap enough to look for one every time.
        for (Collider* c : _colliders) {
            const auto& ci = *c->_internal;
            if (ci.active && c->GetSceneObject()->Layer() != ci.layer) {
                _structureDirty = true;
                break;
            }
        }
        for (Rigidbody* b : _bodies)
            if (b->_internal->inWorld && b->GetSceneObject()->Layer() != b->_internal->info.layer) _structureDirty = true;
    }
    // A change in the hierarchy alone asks for the cheaper pass. Structure comes before poses and
    // joints, since both work with finished shapes, owners and centres of mass.
    if (_structureDirty || _hierarchyVersion != Transform::HierarchyVersion()) RefreshStructure(_structureDirty);
    SyncPoses();
    SyncJoints();
}

// Carries transform changes into Bullet. Step records a body's version after its own writes, so a
// different version here means that something else moved the transform.
void PhysicsWorld::SyncPoses() {
    for (Rigidbody* b : _bodies) {
        auto& bi = *b->_internal;
        if (!bi.inWorld) continue;
        Transform* t = b->GetTransform();
        btRigidBody* body = bi.body.get();
        if (t->PoseVersion() != bi.poseVersion) {
            bi.poseVersion = t->PoseVersion();
            btTransform pose = ComTransform(t->Position(), t->Rotation(), bi.com);
            bi.motion->pose = pose;
            // A kinematic body gets its new pose through the motion state alone: Bullet fetches it
            // when stepping and derives from the move the velocity with which the body pushes
            // others. A dynamic body is put in place directly and woken, so that it reacts to its
            // new surroundings.
            if (!b->IsKinematic()) {
                body->setWorldTransform(pose);
                body->setInterpolationWorldTransform(pose);
                body->activate(true);
            }
            // With forced updates switched off in the constructor, Bullet refreshes bounding boxes
            // of active objects alone. A moved object that may be asleep therefore has its box
            // updated here.
            _world->updateSingleAabb(body);
        }
        // Children that moved relative to the body (a door pushed in, a re-posed collider).
        bool changed = false;
        for (Collider* c : bi.children) {
            auto& ci = *c->_internal;
            Transform* ct = c->GetTransform();
            if (ct->PoseVersion() == ci.poseVersion) continue;
            ci.poseVersion = ct->PoseVersion();
            Quaternion inv = Quaternion::Inverse(t->Rotation());
            Vector3 rp = inv * (ct->Position() - t->Position());
            Quaternion rr = inv * ct->Rotation();
            if ((rp - ci.relPosition).SqrMagnitude() < 1e-12f && std::fabs(Quaternion::Dot(rr, ci.relRotation)) > 1.0f - 1e-9f)
                continue;
            ci.relPosition = rp;
            ci.relRotation = rr;
            // The offset is measured from the centre of mass of the last rebuild. Mass and inertia
            // are not worked out again for a child that moves.
            btTransform rel(ToBt(rr), ToBt(rp - bi.com));
            // The false leaves the compound's bounding box alone; it is recalculated once after
            // the loop.
            bi.compound->updateChildTransform(ci.compoundIndex, rel * ci.shapeLocal, false);
            changed = true;
        }
        if (changed) {
            bi.compound->recalculateLocalAabb();
            _world->updateSingleAabb(body);
        }
    }
    for (Collider* c : _colliders) {
        auto& ci = *c->_internal;
        if (!ci.inWorld) continue;
        Transform* t = c->GetTransform();
        // A trigger on a body follows it every step; static colliders only when moved.
        if (t->PoseVersion() == ci.poseVersion && !ci.owner) continue;
        ci.poseVersion = t->PoseVersion();
        btTransform pose = ToBt(t->Position(), t->Rotation()) * ci.shapeLocal;
        // A trigger on a body comes through here at each sync, so the comparison saves a
        // broadphase update when it has not really moved.
        if (!(pose == ci.object->getWorldTransform())) {
            ci.object->setWorldTransform(pose);
            _world->updateSingleAabb(ci.object.get());
        }
    }
}

// Finds where the collider's shape stands in the Bullet world, either from its own object or from
// its place in the owner's compound. False means it has no shape or is not in the world, and `out`
// is then left as it was.
bool PhysicsWorld::ColliderShapeTransform(const Collider* c, btTransform& out, const btCollisionShape** shape) const {
    const auto& ci = *c->_internal;
    if (!ci.shape) return false;
    if (shape) *shape = ci.shape.get();
    if (ci.object && ci.inWorld) {
        out = ci.object->getWorldTransform();
        return true;
    }
    if (ci.owner && ci.owner->_internal->inWorld && ci.compoundIndex >= 0) {
        auto& bi = *ci.owner->_internal;
        if (ci.compoundIndex >= bi.compound->getNumChildShapes()) return false;
        out = bi.body->getWorldTransform() * bi.compound->getChildTransform(ci.compoundIndex);
        return true;
    }
    return false;
}

// Maps a Bullet object and child index to the collider behind it. An object that stands for one
// collider ignores the index, which may be a triangle number. For a body it is the compound child,
// and an index out of range, such as -1, gives the first one. The result can be null, for instance
// when an unregistered child has left an empty slot, so callers check it.
Collider* PhysicsWorld::ResolveCollider(const btCollisionObject* object, int childIndex) {
    auto* info = static_cast<const ObjectInfo*>(object->getUserPointer());
    if (!info) return nullptr;
    if (info->kind != ObjectInfo::Kind::Body) return info->collider;
    auto& ch = info->body->_internal->children;
    if (ch.empty()) return nullptr;
    if (childIndex >= 0 && childIndex < static_cast<int>(ch.size())) return ch[static_cast<size_t>(childIndex)];
    return ch[0];
}

// ---------------------------------------------------------------------------------------------
// Joints

void PhysicsWorld::DestroyConstraint(Joint* j) {
    // The constraint leaves the world before it is freed, because Bullet holds a raw pointer to
    // it. The joint stays registered and can be built again.
    auto& ji = *j->_internal;
    if (ji.constraint) {
        _world->removeConstraint(ji.constraint.get());
        ji.constraint.reset();
    }
}

namespace {

// Makes a frame of three perpendicular unit vectors, stored as columns, with the joint axis as x.
// What the secondary axis has along x is taken off to get y, and z is their cross product. If the
// two are parallel, nothing is left over and another direction steps in: up given for both uses
// forward. A zero axis is read as right.
btMatrix3x3 JointBasis(const Vector3& axisIn, const Vector3& secondaryIn) {
    Vector3 x = axisIn.Normalized();
    if (x.SqrMagnitude() == 0.0f) x = Vector3::right();
    Vector3 y = secondaryIn - x * Vector3::Dot(secondaryIn, x);
    if (y.SqrMagnitude() < 1e-8f) {
        Vector3 other = std::fabs(x.y) < 0.9f ? Vector3::up() : Vector3::forward();
        y = other - x * Vector3::Dot(other, x);
    }
    y = y.Normalized();
    Vector3 z = Vector3::Cross(x, y);
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

void SetSoftness(btGeneric6DofSpring2Constraint& c, int axis, const SoftJointLimitSpring& s, float dt) {
    if (s.spring > 0.0f) {
        // Soft stop: error reduction and mixing from the spring and damper over one step.
        float hk = dt * s.spring;
        // With a step of 0.02, spring 1000 and damper 5, hk is 20, so erp is 20 / 25 = 0.8 and cfm
        // is 1 / 25 = 0.04. The tiny term keeps the divisor above zero.
        float erp = hk / (hk + s.damper + 1e-6f);
        float cfm = 1.0f / (hk + s.damper + 1e-6f);
        c.setParam(BT_CONSTRAINT_STOP_ERP, erp, axis);
        c.setParam(BT_CONSTRAINT_STOP_CFM, cfm, axis);
    }
}

}  // namespace

// Builds the constraint afresh, or leaves the joint without one if it is broken, inactive or lacks
// a body in the world. The dirty flag is cleared even then; SyncJoints tries again while there is
// no constraint and the joint's object has a body.
void PhysicsWorld::BuildJoint(Joint* j) {
    auto& ji = *j->_internal;
    DestroyConstraint(j);
    ji.dirty = false;
    ji.bodyA = nullptr;
    ji.bodyB = nullptr;
    if (ji.broken || !IsActive(j)) return;
    Rigidbody* a = j->GetComponent<Rigidbody>();
    if (!a || !a->_internal->inWorld) return;
    Rigidbody* b = j->ConnectedBody();
    if (b && !b->_internal->inWorld) return;
    auto& ai = *a->_internal;
    Transform* ta = a->GetTransform();
    const Vector3 scaleA = ta->LossyScale();
    Vector3 secondary = Vector3::up();
    bool worldAxes = false;
    if (auto* cj = dynamic_cast<ConfigurableJoint*>(j)) {
        secondary = cj->SecondaryAxis();
        worldAxes = cj->ConfiguredInWorldSpace();
    }
    // Frame on A: anchor in A's centre-of-mass frame, axes from the joint's axis.
    Vector3 anchorLocal = Vector3::Scale(j->Anchor(), scaleA);
    btMatrix3x3 basisLocal = JointBasis(j->Axis(), secondary);
    if (worldAxes) {
        Quaternion inv = Quaternion::Inverse(ta->Rotation());
        basisLocal = JointBasis(inv * j->Axis(), inv * secondary);
    }
    // Bullet measures the anchor from the centre of mass. Anchor y = 1 at scale 2, with the centre
    // of mass at y = 0.5, gives 2 - 0.5 = 1.5.
    ji.frameA = btTransform(basisLocal, ToBt(anchorLocal - ai.com));
    const Vector3 anchorWorld = ta->Position() + ta->Rotation() * anchorLocal;
    // Both frames are made from this one basis, so the relative rotation at build time is the zero
    // position for the angular limits.
    const btMatrix3x3 basisWorld = btMatrix3x3(ToBt(ta->Rotation())) * basisLocal;
    if (b) {
        auto& bi = *b->_internal;
        Transform* tb = b->GetTransform();
        Quaternion invB = Quaternion::Inverse(tb->Rotation());
        Vector3 connected;
        if (j->AutoConfigureConnectedAnchor()) {
            // Takes A's anchor as it stands now and expresses it in B's frame, so the joint starts
            // without a positional error. The stored value is divided by B's scale, so that
            // scaling it again gives the same point: offset 3 at scale 2 is stored as 1.5. A zero
            // scale divides by 1 instead.
            connected = invB * (anchorWorld - tb->Position());
            Vector3 sb = tb->LossyScale();
            j->_connectedAnchor = {connected.x / (sb.x != 0 ? sb.x : 1), connected.y / (sb.y != 0 ? sb.y : 1),
                                   connected.z / (sb.z != 0 ? sb.z : 1)};
        } else {
            connected = Vector3::Scale(j->ConnectedAnchor(), tb->LossyScale());
        }
        ji.frameB = btTransform(btMatrix3x3(ToBt(invB)) * basisWorld, ToBt(connected - bi.com));
        ji.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*ai.body, *bi.body, ji.frameA, ji.frameB);
    } else {
        // Without a connected body the connected anchor is a point in world space.
        Vector3 connected = j->AutoConfigureConnectedAnchor() ? anchorWorld : j->ConnectedAnchor();
        if (j->AutoConfigureConnectedAnchor()) j->_connectedAnchor = anchorWorld;
        // Tied to the world: Bullet's fixed body sits at the origin, so frame B is in world space.
        ji.frameB = btTransform(basisWorld, ToBt(connected));
        ji.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*ai.body, btTypedConstraint::getFixedBody(),
                                                                         ji.frameA, ji.frameB);
    }
    ji.bodyA = a;
    ji.bodyB = b;
    // Bullet writes the forces it applied through this pointer during the step, and
    // CheckJointBreaks reads them afterwards.
    ji.constraint->setJointFeedback(&ji.feedback);
    ji.constraint->setUserConstraintPtr(j);
    UpdateJointLimits(j);
    // Bullet's argument asks whether to disable collisions between the linked bodies, the opposite
    // of EnableCollision.
    _world->addConstraint(ji.constraint.get(), !j->EnableCollision());
    // Both sides are woken, since the solver would leave sleeping bodies where they are in spite
    // of the new constraint.
    ai.body->activate(true);
    if (b) b->_internal->body->activate(true);
}

// Writes limits, springs and motors into the existing constraint without rebuilding it. Axes 0 to
// 2 are movement along the frame's x, y and z, and 3 to 5 are rotation about them. Angles are kept
// in degrees and go to Bullet in radians, so 90 becomes about 1.5708.
void PhysicsWorld::UpdateJointLimits(Joint* j) {
    auto& ji = *j->_internal;
    ji.limitsDirty = false;
    if (!ji.constraint) return;
    auto& c = *ji.constraint;
    const float dt = _lastStep;
    constexpr float kDeg = 0.0174532925f;
    // Springs and motors are switched off first. The code below just switches them on, so one that
    // was removed since the last call would otherwise keep working.
    for (int i = 0; i < 6; ++i) {
        c.enableSpring(i, false);
        c.enableMotor(i, false);
    }
    if (auto* h = dynamic_cast<HingeJoint*>(j)) {
        // A hinge turns about the frame's x axis, number 3. The three linear axes and the other
        // two rotations are locked.
        c.setLinearLowerLimit(btVector3(0, 0, 0));
        c.setLinearUpperLimit(btVector3(0, 0, 0));
        if (h->UseLimits()) {
            JointLimits l = h->Limits();
            c.setLimit(3, l.min * kDeg, l.max * kDeg);
            c.setBounce(3, l.bounciness);
        } else {
            // A lower limit above the upper one is Bullet's notation for an axis without limits.
            // The free axes further down use it too.
            c.setLimit(3, 1.0f, -1.0f);  // free
        }
        c.setLimit(4, 0, 0);
        c.setLimit(5, 0, 0);
        if (h->UseSpring()) {
            JointSpring s = h->Spring();
            c.enableSpring(3, true);
            c.setStiffness(3, s.spring);
            c.setDamping(3, s.damper);
            c.setEquilibriumPoint(3, s.targetPosition * kDeg);
        }
        if (h->UseMotor()) {
            JointMotor m = h->Motor();
            c.enableMotor(3, true);
            c.setTargetVelocity(3, m.targetVelocity * kDeg);
            c.setMaxMotorForce(3, m.force);
        }
        return;
    }
    auto* cj = dynamic_cast<ConfigurableJoint*>(j);
    if (!cj) return;
    for (int i = 0; i < 3; ++i) {
        switch (cj->_motion[i]) {
            case ConfigurableJointMotion::Locked: c.setLimit(i, 0, 0); break;
            case ConfigurableJointMotion::Limited:
                c.setLimit(i, -cj->_linearLimit.limit, cj->_linearLimit.limit);
                c.setBounce(i, cj->_linearLimit.bounciness);
                SetSoftness(c, i, cj->_linearLimitSpring, dt);
                break;
            case ConfigurableJointMotion::Free: c.setLimit(i, 1, -1); break;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const int axis = 3 + i;
        float lo = 0, hi = 0;
        // Rotation about x has separate low and high limits. Those about y and z are symmetric, so
        // a limit of 30 means -30 to 30, and they share one spring.
        SoftJointLimitSpring spring = i == 0 ? cj->_angularXLimitSpring : cj->_angularYZLimitSpring;
        if (i == 0) {
            lo = cj->_lowAngularXLimit.limit;
            hi = cj->_highAngularXLimit.limit;
        } else {
            float l = i == 1 ? cj->_angularYLimit.limit : cj->_angularZLimit.limit;
            lo = -l;
            hi = l;
        }
        switch (cj->_motion[axis]) {
            case ConfigurableJointMotion::Locked: c.setLimit(axis, 0, 0); break;
            case ConfigurableJointMotion::Limited:
                c.setLimit(axis, lo * kDeg, hi * kDeg);
                SetSoftness(c, axis, spring, dt);
                break;
            case ConfigurableJointMotion::Free: c.setLimit(axis, 1, -1); break;
        }
    }
    // Drives: springs towards the target position and rotation.
    Vector3 targetEuler = cj->_targetRotation.EulerAngles();
    // Folds angles above 180 to the negative side: 350 degrees becomes -10, so the drive takes the
    // short way round.
    auto wrap = [](float d) { return d > 180.0f ? d - 360.0f : d; };
    for (int i = 0; i < 6; ++i) {
        // Entries 0 to 2 drive the linear axes, 3 drives rotation about x, and 4 is shared by
        // rotation about y and z.
        const JointDrive& d = cj->_drive[i < 3 ? i : (i == 3 ? 3 : 4)];
        if (d.positionSpring <= 0.0f && d.positionDamper <= 0.0f) continue;
        c.enableSpring(i, true);
        c.setStiffness(i, d.positionSpring);
        c.setDamping(i, d.positionDamper);
        float eq = i < 3 ? cj->_targetPosition[i] : wrap(targetEuler[i - 3]) * kDeg;
        c.setEquilibriumPoint(i, eq);
    }
}

// Brings the constraints in line with their joints. An inactive joint loses its constraint and is
// marked dirty, so that switching it on builds a new one. If just the limits changed, the
// constraint stays, and with it the zero position it was built with.
void PhysicsWorld::SyncJoints() {
    for (Joint* j : _joints) {
        auto& ji = *j->_internal;
        // A broken joint waits here for its event and its destruction, and must not be rebuilt in
        // between.
        if (ji.broken) continue;
        const bool active = IsActive(j);
        if (!active) {
            if (ji.constraint) DestroyConstraint(j);
            ji.dirty = true;
            continue;
        }
        if (ji.dirty || !ji.constraint) {
            if (ji.dirty || j->GetComponent<Rigidbody>()) BuildJoint(j);
        } else if (ji.limitsDirty) {
            UpdateJointLimits(j);
        }
    }
}

// Compares what Bullet applied in this step with the thresholds of each joint. An infinite
// threshold cannot be exceeded, so a joint with two of them is skipped. A broken joint is marked
// and queued here, and its event follows after the collision and trigger callbacks.
void PhysicsWorld::CheckJointBreaks(float dt) {
    (void)dt;
    for (Joint* j : _joints) {
        auto& ji = *j->_internal;
        if (!ji.constraint || ji.broken) continue;
        const bool finiteF = std::isfinite(j->BreakForce());
        const bool finiteT = std::isfinite(j->BreakTorque());
        if (!finiteF && !finiteT) continue;
        Vector3 force = FromBt(ji.feedback.m_appliedForceBodyA);
        Vector3 torque = j->CurrentTorque();
        // One threshold is enough: with a break force of 500 and an infinite break torque, a force
        // of 600 breaks the joint.
        if ((finiteF && force.Magnitude() > j->BreakForce()) || (finiteT && torque.Magnitude() > j->BreakTorque())) {
            ji.broken = true;
            DestroyConstraint(j);
            _brokenJoints.emplace_back(j);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Step and events

void PhysicsWorld::Step(float dt) {
    if (dt <= 0.0f) return;
    _lastStep = dt;
    Sync();
    for (Rigidbody* b : _bodies) {
        auto& bi = *b->_internal;
        if (!bi.inWorld) continue;
        btRigidBody* body = bi.body.get();
        if (b->IsKinematic()) {
            // The target becomes the pose that Bullet fetches when stepping, so the body sweeps
            // there with a velocity instead of jumping: 0.1 m in 0.02 s pushes others at 5 m/s.
            if (bi.hasMoveTarget) bi.motion->pose = ComTransform(bi.targetPosition, bi.targetRotation, bi.com);
            bi.preStepVelocity = FromBt(body->getLinearVelocity());
            continue;
        }
        if (body->isActive()) {
            // Drag 1 over 0.02 s keeps 98 percent of the velocity. The lower bound matters for
            // large drag: 60 would give a factor of -0.2 and turn the body round, so it stops at
            // 0.
            float ld = std::max(0.0f, 1.0f - b->Drag() * dt);
            float ad = std::max(0.0f, 1.0f - b->AngularDrag() * dt);
            btVector3 w = body->getAngularVelocity() * ad;
            float wl = w.length();
            // Scales the spin down to the limit and keeps its axis: 14 against a limit of 7 is
            // multiplied by 0.5.
            if (wl > b->MaxAngularVelocity() && wl > 0.0f) w *= b->MaxAngularVelocity() / wl;
            body->setLinearVelocity(body->getLinearVelocity() * ld);
            body->setAngularVelocity(w);
        }
        // Kept for the collision events, because the solver will have changed the velocity by the
        // time the contacts are read.
        bi.preStepVelocity = FromBt(body->getLinearVelocity());
    }
    // Cleared before the step, so that a joint is not judged by forces left over from an earlier
    // one.
    for (Joint* j : _joints) j->_internal->feedback = btJointFeedback();

    // Zero substeps makes Bullet take one step of exactly dt, without its own time accumulator.
    _world->stepSimulation(dt, 0, dt);

    for (Rigidbody* b : _writeOrder) {
        auto& bi = *b->_internal;
        if (!bi.inWorld) continue;
        Transform* t = b->GetTransform();
        if (b->IsKinematic()) {
            if (bi.hasMoveTarget) {
                // The transform gets the target itself and not Bullet's pose, so it lands there
                // without rounding. The target serves for one step and is then dropped.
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
            // Goes back from the centre of mass to the transform's origin. With the Bullet origin
            // at y = 3, com at y = 0.5 and no rotation, the object stands at 2.5.
            Vector3 p = FromBt(w.getOrigin()) - q * bi.com;
            t->SetWorldPoseFromPhysics(p, q);
        }
        // Records the pose as known, so the next SyncPoses does not take this write for a move
        // made elsewhere.
        bi.poseVersion = t->PoseVersion();
    }
    CheckJointBreaks(dt);
    CollectAndDispatchEvents();
}

namespace {

// If a body is involved, its object receives the collision, whichever of its colliders was
// touched. A collider without a body reports on its own object.
SceneObject* OwnerObject(const ObjectInfo* info) {
    if (info->body) return info->body->GetSceneObject();
    return info->collider ? info->collider->GetSceneObject() : nullptr;
}

// Bullet keeps contact points for shapes that are near but not touching. A trigger needs a
// distance of zero or less. A solid point with a gap of 0.01 still counts if the solver pushed on
// it.
bool PointCounts(const btManifoldPoint& p, bool trigger) {
    if (trigger) return p.getDistance() <= 0.0f;
    return p.getDistance() <= 0.0f || p.getAppliedImpulse() > 0.0f;
}

}  // namespace

// Works in two passes: contacts are first copied out of Bullet's manifolds, then the handlers run
// on the copies. A comparison with the pairs of the previous step decides between enter, stay and
// exit. The maps are sorted by id, so the order of the pairs does not depend on how Bullet stored
// its manifolds.
void PhysicsWorld::CollectAndDispatchEvents() {
    struct NewCollision {
        CollisionPair pair;
        const ObjectInfo* a;
        const ObjectInfo* b;
        Collision forA, forB;
    };
    // Solid contacts are keyed by object, so a body with several colliders on one floor gives a
    // single collision. Triggers are keyed by pair of colliders, so two triggers on one body
    // report separately.
    std::map<std::pair<std::uint64_t, std::uint64_t>, NewCollision> collisions;
    std::map<std::pair<std::uint64_t, std::uint64_t>, TriggerPair> triggers;

    const int n = _dispatcher->getNumManifolds();
    for (int m = 0; m < n; ++m) {
        btPersistentManifold* man = _dispatcher->getManifoldByIndexInternal(m);
        const int count = man->getNumContacts();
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
                auto key = std::minmax(c0->_internal->id, c1->_internal->id);
                if (!triggers.count(key)) {
                    bool first = c0->_internal->id < c1->_internal->id;
                    triggers[key] = TriggerPair{first ? c0 : c1, first ? c1 : c0};
                }
                continue;
            }
            // The side with the smaller id becomes A, whichever way round Bullet stored the pair.
            // Otherwise the same contact could get a different key in the next step and look like
            // an exit and a new enter.
            const bool swap = i0->id > i1->id;
            const ObjectInfo* a = swap ? i1 : i0;
            const ObjectInfo* b = swap ? i0 : i1;
            Collider* ca = swap ? c1 : c0;
            Collider* cb = swap ? c0 : c1;
            auto key = std::make_pair(a->id, b->id);
            auto it = collisions.find(key);
            // The first point that counts names the two colliders of the pair. Later points add to
            // the contacts and the impulse.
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
                // These are the speeds from before the solver stopped the bodies. If A falls at -5
                // onto static ground, it gets a relative velocity of 0 - (-5) = 5, and the ground
                // gets -5.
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
            // The swap turned the sides round, so the normal is turned with them. It points into A
            // for forA, and forB gets the opposite.
            Vector3 nA = swap ? -nOn0 : nOn0;
            Vector3 point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            float imp = p.getAppliedImpulse();
            it->second.forA._contacts.push_back(ContactPoint{point, nA, p.getDistance(), ca, cb});
            it->second.forB._contacts.push_back(ContactPoint{point, -nA, p.getDistance(), cb, ca});
            // Equal and opposite: an impulse of 2 along an upward normal adds 2 upwards to A and 2
            // downwards to B. This is the impulse along the normal, without friction.
            it->second.forA._impulse += nA * imp;
            it->second.forB._impulse -= nA * imp;
        }
    }

    // Stays set until the handlers have run. A query or step made by a handler then leaves the
    // structure as it is, instead of rebuilding objects in the middle of the delivery.
    _inDispatch = true;
    auto deliverCollision = [](SceneObject* owner, const Collision& col, int kind) {
        if (!IsAlive(owner)) return;
        // Goes through a list of checked references, because a handler may destroy or disable a
        // component that comes later in it.
        for (auto& ref : ComponentsOf(owner)) {
            Component* c = ref.Get();
            if (!c || !c->IsActiveAndEnabled()) continue;
            Guarded(c, "Collision callback", [&] {
                if (kind == 0) c->OnCollisionEnter(col);
                else if (kind == 1) c->OnCollisionStay(col);
                else c->OnCollisionExit(col);
            });
        }
    };
    auto deliverTrigger = [](Collider* self, Collider* other, int kind) {
        // Nothing is sent when either collider is gone, so destroying a collider does not give its
        // partner a trigger exit.
        if (!IsAlive(self) || !IsAlive(other)) return;
        SceneObject* own = self->GetSceneObject();
        Rigidbody* body = self->AttachedRigidbody();
        SceneObject* bodyObj = body ? body->GetSceneObject() : nullptr;
        // The collider's own object is told first, then the object of its body if that is a
        // different one. Without the comparison, a collider on the body's own object would be told
        // twice.
        SceneObject* targets[2] = {own, bodyObj != own ? bodyObj : nullptr};
        Ref<Collider> otherRef(other);
        for (SceneObject* t : targets) {
            if (!IsAlive(t)) continue;
            for (auto& ref : ComponentsOf(t)) {
                Component* c = ref.Get();
                Collider* o = otherRef.Get();
                if (!c || !o || !c->IsActiveAndEnabled()) continue;
                Guarded(c, "Trigger callback", [&] {
                    if (kind == 0) c->OnTriggerEnter(*o);
                    else if (kind == 1) c->OnTriggerStay(*o);
                    else c->OnTriggerExit(*o);
                });
            }
        }
    };

    // Collisions: enter or stay for current pairs, exit for pairs gone.
    std::map<std::pair<std::uint64_t, std::uint64_t>, CollisionPair> previous;
    // The swap leaves _collisions empty, and the loop below fills it with the pairs that touch
    // now.
    previous.swap(_collisions);
    for (auto& [key, nc] : collisions) {
        const int kind = previous.count(key) ? 1 : 0;
        _collisions[key] = nc.pair;
        deliverCollision(nc.pair.ownerA.Get(), nc.forA, kind);
        deliverCollision(nc.pair.ownerB.Get(), nc.forB, kind);
    }
    for (auto& [key, pair] : previous) {
        if (collisions.count(key)) continue;
        // The shapes have parted, so an exit tells who was involved but carries no contacts,
        // impulse or velocity from this step.
        Collision forA, forB;
        forA._collider = pair.colliderB;
        forA._rigidbody = pair.bodyB;
        forA._sceneObject = pair.ownerB;
        forB._collider = pair.colliderA;
        forB._rigidbody = pair.bodyA;
        forB._sceneObject = pair.ownerA;
        deliverCollision(pair.ownerA.Get(), forA, 2);
        deliverCollision(pair.ownerB.Get(), forB, 2);
    }

    std::map<std::pair<std::uint64_t, std::uint64_t>, TriggerPair> previousTriggers;
    previousTriggers.swap(_triggers);
    for (auto& [key, tp] : triggers) {
        const int kind = previousTriggers.count(key) ? 1 : 0;
        // The pair is stored before its handlers run, and both colliders are told about each other
        // with the same kind of event.
        _triggers[key] = tp;
        Collider* a = tp.a.Get();
        Collider* b = tp.b.Get();
        deliverTrigger(a, b, kind);
        deliverTrigger(b, a, kind);
    }
    for (auto& [key, tp] : previousTriggers) {
        if (triggers.count(key)) continue;
        deliverTrigger(tp.a.Get(), tp.b.Get(), 2);
        deliverTrigger(tp.b.Get(), tp.a.Get(), 2);
    }

    std::vector<Ref<Joint>> broken;
    broken.swap(_brokenJoints);
    for (auto& ref : broken) {
        Joint* j = ref.Get();
        if (!j || j->_internal->breakReported) continue;
        j->_internal->breakReported = true;
        // Handlers receive the joint's threshold and not the measured force, even if it was the
        // torque that broke it.
        const float force = j->BreakForce();
        for (auto& cref : ComponentsOf(j->GetSceneObject())) {
            Component* c = cref.Get();
            if (!c || !c->IsActiveAndEnabled()) continue;
            Guarded(c, "OnJointBreak", [&] { c->OnJointBreak(force); });
        }
        // The reference is checked again, because a handler may have destroyed the joint already.
        if (Joint* still = ref.Get()) Destroy(still);
    }
    _inDispatch = false;
    // Applies what the handlers changed while Sync was held back.
    Sync();
}

// ---------------------------------------------------------------------------------------------
// Queries

namespace {

struct CollectHits : public btCollisionWorld::RayResultCallback {
    struct Hit {
        const btCollisionObject* object;
        int child;
        float fraction;
        btVector3 normal;
    };
    const btCollisionObject* exclude = nullptr;
    std::vector<Hit> hits;
    // Replaces Bullet's group and mask test. Layers are checked later, when the hit has been
    // traced to a collider.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        return obj != exclude && obj->getUserPointer() != nullptr;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet puts the triangle number here for a mesh and the child number for a compound.
        // With no such information the index is -1.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({r.m_collisionObject, child, static_cast<float>(r.m_hitFraction), n});
        return m_closestHitFraction;  // keep going: every hit is wanted
    }
};

// A triangle mesh is not convex and answers false, so rays that start within one still report it.
// For other shapes a negative signed distance means that the point lies inside.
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
    // Cleared ahead of the early return, so that a refused ray gives an empty list and not the
    // hits of an earlier call.
    out.clear();
    Sync();
    Vector3 dir = direction.Normalized();
    // Written as a negation so that a NaN distance is refused as well, along with zero and
    // negative ones.
    if (dir.SqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return;
    // Bullet casts between two points, so an endless ray is cut off at 100 km.
    const float len = std::isfinite(maxDistance) ? maxDistance : 1.0e5f;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * len);
    CollectHits cb;
    cb.exclude = exclude;
    // GJK: Bullet's default convex ray cast is off by centimetres on large boxes.
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    _world->rayTest(from, to, cb);
    // The order in which Bullet reports hits is not by distance. Sorting makes the first hit of a
    // collider its nearest one, which the duplicate check and nearestOnly both rely on.
    std::sort(cb.hits.begin(), cb.hits.end(), [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    std::vector<const Collider*> seen;
    for (const auto& h : cb.hits) {
        Collider* c = ResolveCollider(h.object, h.child);
        if (!c) continue;
        // The filters come before nearestOnly can end the loop, so a collider that is filtered out
        // does not hide the one behind it.
        if (!(layerMask & (1 << (c->_internal->layer & 31)))) continue;
        if (c->IsTrigger() && !hitTriggers) continue;
        if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
        btTransform pose;
        const btCollisionShape* shape = nullptr;
        if (ColliderShapeTransform(c, pose, &shape) && ContainsPoint(shape, pose, from)) {
            // The ray starts inside this collider. Noting it as seen drops its further hits
            // without testing again.
            seen.push_back(c);
            continue;
        }
        seen.push_back(c);
        RaycastHit hit;
        // The fraction runs along the cast length: 0.2 of a 50 m ray is 10 m.
        hit.distance = h.fraction * len;
        hit.point = origin + dir * hit.distance;
        hit.normal = FromBt(h.normal).Normalized();
        hit.collider = c;
        // On a body the index can be a compound child, so it is passed on as a triangle number
        // just for mesh colliders that no body owns.
        if (dynamic_cast<MeshCollider*>(c) && !c->_internal->owner) hit.triangleIndex = h.child;
        out.push_back(hit);
        if (nearestOnly) return;
    }
}

std::vector<Collider*> PhysicsWorld::Overlap(btConvexShape& shape, const btTransform& pose, int layerMask, bool hitTriggers) {
    Sync();
    // The probe is not added to the world and gets no user pointer. The callback uses that to tell
    // it from the world's objects, which carry an ObjectInfo.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    struct Cb : public btCollisionWorld::ContactResultCallback {
        std::vector<Collider*> found;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // Bullet also reports shapes that are close but still apart; these are not overlaps.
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
    // One collider can give several contact points, so duplicates are dropped here together with
    // the unwanted layers and triggers.
    for (Collider* c : cb.found) {
        if (!(layerMask & (1 << (c->_internal->layer & 31)))) continue;
        if (c->IsTrigger() && !hitTriggers) continue;
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    // Sorted by id, so that the result does not depend on the order in which Bullet found the
    // contacts.
    std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->_internal->id < b->_internal->id; });
    return out;
}

}  // namespace Engine
