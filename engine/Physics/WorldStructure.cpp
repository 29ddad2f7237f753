// Bringing Bullet up to date with the components: shapes, bodies and who owns which collider,
// rebuilt when the hierarchy or a component changed, and the poses each step.

#include "engine/Physics/Internal/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Objects/Mesh.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Joint.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"

#include "engine/Physics/Internal/WorldChecks.h"

namespace Engine {

namespace {

// Turns the registered components into Bullet shapes and objects and keeps their poses current.
// Sync is the main entry: on a change, RefreshStructure finds the nearest active body at or above
// each collider and rebuilds the shape. A solid collider with a body becomes a child of that
// body's compound, while triggers and static colliders get their own collision object. Moved poses
// are then copied and joints follow. A kept version number per body and collider tells whether its
// transform moved since the last copy.
Rigidbody* FindOwnerBody(Collider* c) {
    for (SceneObject* o = c->GetSceneObject(); o; o = o->ParentObject()) {
        if (Rigidbody* rb = o->GetComponent<Rigidbody>()) {
            if (ObjectActive(rb)) return rb;
        }
    }
    return nullptr;
}

// The volume is that of the bounding box, a rough weight for the centre of mass: a sphere of
// radius 0.5 counts as 1, not about 0.52. The floor keeps a flat shape from weighing nothing.
float ShapeVolume(const btCollisionShape* s) {
    btVector3 lo, hi;
    s->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = hi - lo;
    return std::max(1e-6f, e.x() * e.y() * e.z());
}

}  // namespace


// The object leaves the world before it is freed, because Bullet holds a raw pointer to it.
// Calling this without an object does nothing, and the shape is kept.
void PhysicsWorld::RemoveColliderObject(Collider* c) {
    auto& in = *c->_internal;
    if (in.object && in.inWorld) _world->removeCollisionObject(in.object.get());
    in.inWorld = false;
    in.object.reset();
}

// Unlike a collider's object, the btRigidBody survives, so RebuildBody can change it and add it
// again.
void PhysicsWorld::RemoveBodyFromWorld(Rigidbody* b) {
    auto& in = *b->_internal;
    if (in.inWorld) _world->removeRigidBody(in.body.get());
    in.inWorld = false;
}

// Scale is baked into the shape, and builtScale records which one, so that RefreshStructure can
// spot a later change. The shape stays null when a mesh has nothing to collide with, and callers
// must test for that.
void PhysicsWorld::RebuildCollider(Collider* c) {
    auto& in = *c->_internal;
    Transform* t = c->GetTransform();
    const Vector3 s = t->LossyScale();
    // Sizes use the absolute scale, since a negative extent makes no shape, but centres use the
    // signed one so that mirroring moves them. With x scale -2, a centre at 0.5 goes to -1.
    const Vector3 as{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    // The shape goes before the triangles, because a triangle mesh shape points into them.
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
        // A thin box gets a thinner margin than 0.04: with a smallest half extent of 0.05 it is
        // 0.01.
        shape->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
        in.shape = std::move(shape);
        in.shapeLocal.setOrigin(ToBt(Vector3::Scale(box->Center(), s)));
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
        // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 2, 3)
        // becomes 1.5.
        float r = std::max(1e-3f, sphere->Radius() * std::max({as.x, as.y, as.z}));
        in.shape = std::make_unique<btSphereShape>(r);
        in.shapeLocal.setOrigin(ToBt(Vector3::Scale(sphere->Center(), s)));
    } else if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) {
        int axis = static_cast<int>(cap->GetDirection());
        float along = as[axis];
        float across = std::max(as[(axis + 1) % 3], as[(axis + 2) % 3]);
        float r = std::max(1e-3f, cap->Radius() * across);
        // Bullet's capsule height is the distance between the cap centres, so both caps come off:
        // height 2 and radius 0.5 leave 1. A capsule shorter than its two caps ends at 0, which is
        // a sphere.
        float h = std::max(0.0f, cap->Height() * along - 2.0f * r);
        if (axis == 0) in.shape = std::make_unique<btCapsuleShapeX>(r, h);
        else if (axis == 1) in.shape = std::make_unique<btCapsuleShape>(r, h);
        else in.shape = std::make_unique<btCapsuleShapeZ>(r, h);
        in.shapeLocal.setOrigin(ToBt(Vector3::Scale(cap->Center(), s)));
    } else if (auto* cc = dynamic_cast<CharacterController*>(c)) {
        // The controller's capsule stands along y whatever its scale, so only x and z widen it.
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
        // Bullet's static triangle mesh shape is not made for moving bodies, so any mesh with an
        // owner becomes a hull, triggers and kinematic bodies included.
        if (mc->Convex() || onBody) {
            auto hull = std::make_unique<btConvexHullShape>();
            // The false puts off the bounds update for each point; recalcLocalAabb does it once
            // after the loop.
            for (const Vector3& v : verts) hull->addPoint(ToBt(Vector3::Scale(v, s)), false);
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            hull->setMargin(0.01f);
            in.shape = std::move(hull);
        } else {
            const auto& tris = mesh->Triangles();
            if (tris.size() < 3) return;
            auto tm = std::make_unique<btTriangleMesh>();
            // An incomplete last triangle is dropped: 7 indices give two triangles, and the
            // seventh is ignored.
            for (size_t i = 0; i + 2 < tris.size(); i += 3)
                tm->addTriangle(ToBt(Vector3::Scale(verts[tris[i]], s)), ToBt(Vector3::Scale(verts[tris[i + 1]], s)),
                                ToBt(Vector3::Scale(verts[tris[i + 2]], s)), false);
            in.shape = std::make_unique<btBvhTriangleMeshShape>(tm.get(), true);
            // The shape keeps the raw pointer it was given, so the triangles are stored beside it.
            // Moving the unique_ptr leaves their address unchanged.
            in.triangles = std::move(tm);
        }
    }
}

// Expects the children's shapes and relative poses to be current, as RefreshStructure leaves them.
// The body is out of the world while shape, mass and flags change, and adding it again makes
// Bullet sort it and its pairs anew.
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
        float vol = 0.0f;
        Vector3 acc;
        for (Collider* c : in.children) {
            if (!c || !c->_internal->shape) continue;
            auto& ci = *c->_internal;
            // The centre is taken in the body's space. A unit box at x = 0 and a box of side 2 at
            // x = 3 weigh 1 and 8, which puts the centre of mass at 24 / 9, about 2.67.
            Vector3 centre = ci.relPosition + ci.relRotation * FromBt(ci.shapeLocal.getOrigin());
            float v = ShapeVolume(ci.shape.get());
            acc += centre * v;
            vol += v;
        }
        com = vol > 0.0f ? acc / vol : Vector3{};
        // Kept because Step and SyncBodyPose convert between the transform and Bullet's pose with
        // it.
        in.com = com;
    }
    int index = 0;
    std::vector<Collider*> kept;
    for (Collider* c : in.children) {
        if (!c || !c->_internal->shape) continue;
        auto& ci = *c->_internal;
        // Bullet takes the compound's origin as the centre of mass, so each child is shifted back
        // by it.
        btTransform rel(ToBt(ci.relRotation), ToBt(ci.relPosition - com));
        compound->addChildShape(rel * ci.shapeLocal, ci.shape.get());
        // Skipped children take no index, so position i in the kept list is child i of the
        // compound. ResolveCollider and SyncBodyPose rely on that match.
        ci.compoundIndex = index++;
        kept.push_back(c);
    }
    in.children = std::move(kept);

    Transform* t = b->GetTransform();
    btTransform pose = ComTransform(t->Position(), t->Rotation(), com);
    btRigidBody* body = in.body.get();
    const bool empty = in.children.empty();
    btCollisionShape* shape = empty ? static_cast<btCollisionShape*>(in.placeholder.get()) : compound.get();
    // The body must point to the new shape before the next line frees the old compound.
    body->setCollisionShape(shape);
    in.compound = std::move(compound);
    body->setWorldTransform(pose);
    // The interpolation pose and the motion state are set as well; for a kinematic body Bullet
    // would otherwise read the difference between them as velocity.
    body->setInterpolationWorldTransform(pose);
    in.motion->pose = pose;
    in.poseVersion = t->PoseVersion();

    // The two flags are cleared first, so a body that stopped being kinematic or gained its first
    // collider does not keep them.
    int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b->IsKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (empty) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    body->setCollisionFlags(flags);
    if (b->IsKinematic()) {
        // Zero mass means contacts cannot push the body, and disabling deactivation keeps Bullet
        // from putting a kinematic body to sleep.
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        if (empty) {
            // With no colliders, the inertia is that of a solid sphere of radius 0.5, so the body
            // can still turn under torque: mass 10 gives 0.4 * 10 * 0.25 = 1 on each axis.
            float r = 0.5f;
            inertia = btVector3(1, 1, 1) * (0.4f * b->Mass() * r * r);
        } else {
            shape->calculateLocalInertia(b->Mass(), inertia);
        }
        body->setMassProps(b->Mass(), inertia);
        body->updateInertiaTensor();
        // Forced, because plain setActivationState does not leave DISABLE_DEACTIVATION, which the
        // body may still have from being kinematic or from having wheels.
        body->forceActivationState(in.wheelCount > 0 ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        body->activate(true);
    }
    // Step applies drag itself, so Bullet's own damping stays off or motion would be slowed twice.
    body->setDamping(0.0f, 0.0f);
    body->setSleepingThresholds(0.05f, 0.05f);
    body->setFriction(b->_internal->children.empty() ? 0.6f : b->_internal->children[0]->Material().dynamicFriction);
    if (b->UseGravity()) {
        // Set before the body is added, because addRigidBody hands out the world's gravity unless
        // the flag forbids it.
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    in.info.kind = ObjectInfo::Kind::Body;
    in.info.body = b;
    in.info.layer = b->GetSceneObject()->Layer();
    body->setUserPointer(&in.info);
    if (ObjectActive(b)) {
        // The group and mask have no say while the pair cache has an overlap callback; Filter
        // alone decides.
        _world->addRigidBody(body, 1, -1);
        // Clears the gravity a body may still hold from when it used it, since the flag only stops
        // new assignments.
        if (!b->UseGravity()) body->setGravity(btVector3(0, 0, 0));
        in.inWorld = true;
    }
    // Joints on or to this body hold frames relative to its centre of mass.
    for (Joint* j : _joints) {
        auto& ji = *j->_internal;
        // Joints without a constraint are tried again too, as this body may be the one they were
        // waiting for.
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
        // RebuildBody always takes the body out and adds it back only when active, so one flag
        // covers both switching on and switching off.
        if (active != bi.inWorld) bi.compoundDirty = true;
        if (bi.info.layer != b->GetSceneObject()->Layer()) bi.compoundDirty = true;
    }
    for (Collider* c : _colliders) {
        auto& ci = *c->_internal;
        // Inactive colliders are never skipped here, so one that became active is picked up even
        // if it did not move.
        if (!full && !ci.shapeDirty && ci.active && c->GetTransform()->PoseVersion() == ci.poseVersion) continue;
        const bool active = IsActive(c);
        Rigidbody* owner = active ? FindOwnerBody(c) : nullptr;
        const bool trigger = c->IsTrigger();
        const int layer = c->GetSceneObject() ? c->GetSceneObject()->Layer() : 0;
        const bool changed = active != ci.active || owner != ci.owner || trigger != ci.trigger || layer != ci.layer ||
                             ci.shapeDirty || c->GetTransform()->LossyScale() != ci.builtScale;
        if (!changed) continue;
        // Leave the old place.
        if (ci.owner && ci.owner->_internal && !ci.trigger) ci.owner->_internal->compoundDirty = true;
        RemoveColliderObject(c);
        ci.active = active;
        ci.owner = owner;
        ci.trigger = trigger;
        ci.layer = layer;
        ci.poseVersion = ~0ull;
        if (!active) continue;
        RebuildCollider(c);
        if (!ci.shape) continue;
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
        int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // A controller is still filed as Static without a body, so Filter pairs it with dynamic
        // bodies and moving triggers but not with scenery.
        if (dynamic_cast<CharacterController*>(c)) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        obj->setCollisionFlags(flags);
        obj->setFriction(c->Material().dynamicFriction);
        obj->setRestitution(c->Material().bounciness);
        // Triggers stay awake so they meet sleeping bodies and static scenery alike.
        obj->setActivationState(trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        Transform* t = c->GetTransform();
        // The object has a single shape, so the collider's centre offset goes into the object's
        // own pose.
        obj->setWorldTransform(ToBt(t->Position(), t->Rotation()) * ci.shapeLocal);
        ci.poseVersion = t->PoseVersion();
        ci.object = std::move(obj);
        _world->addCollisionObject(ci.object.get(), 1, -1);
        ci.inWorld = true;
    }
    // Compound membership, in collider creation order for a stable child order.
    for (Rigidbody* b : _bodies) {
        auto& bi = *b->_internal;
        if (!bi.compoundDirty) continue;
        bi.children.clear();
        for (Collider* c : _colliders) {
            auto& ci = *c->_internal;
            if (ci.active && ci.owner == b && !ci.trigger && ci.shape) {
                Transform* bt = b->GetTransform();
                Transform* ct = c->GetTransform();
                Quaternion inv = Quaternion::Inverse(bt->Rotation());
                // The offset is turned into the body's axes but not divided by scale, because the
                // shapes are already in world size. An unrotated body at x = 10 with a child at x
                // = 12 gives 2.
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
    // Stable, so bodies at the same depth keep their registration order.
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
                // Setting the flag makes the refresh a full one; a partial one would skip the
                // collider because it has not moved.
                _structureDirty = true;
                break;
            }
        }
        for (Rigidbody* b : _bodies)
            if (b->_internal->inWorld && b->GetSceneObject()->Layer() != b->_internal->info.layer) _structureDirty = true;
    }
    // The flag is passed by value, so RefreshStructure can clear it at its start and still know
    // which kind of refresh was asked for.
    if (_structureDirty || _hierarchyVersion != Transform::HierarchyVersion()) RefreshStructure(_structureDirty);
    SyncPoses();
    // Joints come last, when the bodies have their final pose and centre of mass and have marked
    // the joints they upset.
    SyncJoints();
}

namespace {

// A child re-read through its moved body carries the float rounding of the world pose (about 3e-5 m
// at 400 m from the origin): that is no move. Anything past these bounds is, and a slow one adds up
// against the kept pose until it passes them.
constexpr float kSamePosition = 1e-4f;  // m
constexpr float kSameRotation = 1e-5f;  // per quaternion component (about 2e-5 rad)

bool SameRelativePose(const Vector3& p, const Quaternion& r, const Vector3& keptP, const Quaternion& keptR) {
    // Compares squares to spare a root: 0.00008 m off gives 6.4e-9, below 1e-8 and the same;
    // 0.00012 m gives 1.44e-8 and counts as moved.
    if ((p - keptP).SqrMagnitude() > kSamePosition * kSamePosition) return false;
    const float sign = Quaternion::Dot(r, keptR) < 0.0f ? -1.0f : 1.0f;  // q and -q are one rotation
    return std::fabs(r.x - sign * keptR.x) <= kSameRotation && std::fabs(r.y - sign * keptR.y) <= kSameRotation &&
           std::fabs(r.z - sign * keptR.z) <= kSameRotation && std::fabs(r.w - sign * keptR.w) <= kSameRotation;
}

}  // namespace

void PhysicsWorld::SyncBodyPose(Rigidbody* b) {
    auto& bi = *b->_internal;
    if (!bi.inWorld) return;
    Transform* t = b->GetTransform();
    btRigidBody* body = bi.body.get();
    if (t->PoseVersion() != bi.poseVersion) {
        bi.poseVersion = t->PoseVersion();
        btTransform pose = ComTransform(t->Position(), t->Rotation(), bi.com);
        bi.motion->pose = pose;
        // A transform set from outside is a teleport, for kinematic bodies too: Bullet would take
        // the jump for the kinematic body's velocity, push with it, and keep it when the body
        // turns dynamic. Moves that should carry what they touch go through MovePosition.
        body->setWorldTransform(pose);
        body->setInterpolationWorldTransform(pose);
        if (b->IsKinematic()) {
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
        } else {
            body->activate(true);
        }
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
        if (SameRelativePose(rp, rr, ci.relPosition, ci.relRotation)) continue;
        ci.relPosition = rp;
        ci.relRotation = rr;
        btTransform rel(ToBt(rr), ToBt(rp - bi.com));
        bi.compound->updateChildTransform(ci.compoundIndex, rel * ci.shapeLocal, false);
        changed = true;
    }
    if (changed) {
        bi.compound->recalculateLocalAabb();
        _world->updateSingleAabb(body);
    }
}

void PhysicsWorld::SyncBody(Rigidbody* b) {
    if (_inDispatch) return;
    // A new or moved body, a changed hierarchy or a dirty structure: everything at once, as before
    // a step. Otherwise only this body's own pose can be stale.
    if (_structureDirty || _hierarchyVersion != Transform::HierarchyVersion() || !b->_internal->inWorld) {
        Sync();
        return;
    }
    SyncBodyPose(b);
}

void PhysicsWorld::SyncPoses() {
    for (Rigidbody* b : _bodies) SyncBodyPose(b);
    for (Collider* c : _colliders) {
        auto& ci = *c->_internal;
        if (!ci.inWorld) continue;
        Transform* t = c->GetTransform();
        // A trigger on a body follows it every step; static colliders only when moved.
        if (t->PoseVersion() == ci.poseVersion && !ci.owner) continue;
        ci.poseVersion = t->PoseVersion();
        btTransform pose = ToBt(t->Position(), t->Rotation()) * ci.shapeLocal;
        // A trigger on a resting body is recomputed each time, and this test spares it the bounds
        // update when nothing changed.
        if (!(pose == ci.object->getWorldTransform())) {
            ci.object->setWorldTransform(pose);
            _world->updateSingleAabb(ci.object.get());
        }
    }
}

// Gives the pose Bullet holds, not the transform's. False means the collider is not in the world,
// and out is then untouched, though the shape may already have been filled in.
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
        // Guards against an index kept from an earlier, larger compound.
        if (ci.compoundIndex >= bi.compound->getNumChildShapes()) return false;
        out = bi.body->getWorldTransform() * bi.compound->getChildTransform(ci.compoundIndex);
        return true;
    }
    return false;
}

// The index counts only for bodies; scenery and triggers name their collider directly. A body's
// index out of range, such as -1, falls back to the first child. The result can be null, also when
// Unregister has emptied the slot.
Collider* PhysicsWorld::ResolveCollider(const btCollisionObject* object, int childIndex) {
    auto* info = static_cast<const ObjectInfo*>(object->getUserPointer());
    if (!info) return nullptr;
    if (info->kind != ObjectInfo::Kind::Body) return info->collider;
    auto& ch = info->body->_internal->children;
    if (ch.empty()) return nullptr;
    if (childIndex >= 0 && childIndex < static_cast<int>(ch.size())) return ch[static_cast<size_t>(childIndex)];
    return ch[0];
}

}  // namespace Engine
