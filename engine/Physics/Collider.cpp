/*
 * Ties colliders to the physics world: lifecycle callbacks register them, setters store a value
 * and mark it dirty, and queries read back what the world holds. The shape setters rebuild nothing
 * themselves; AttachedRigidbody, GetBounds and ClosestPoint call Sync before they read, so pending
 * changes are handled first. SetMaterial instead writes straight to the Bullet object. The
 * RaycastHit and Collision accessors at the end resolve checked references and return nullptr when
 * there is no target.
 */
#include "engine/Physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Objects/Mesh.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/Internal/PhysicsWorld.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Physics/RaycastHit.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"

namespace Engine {

Collider::Collider() : _internal(std::make_unique<ColliderInternal>()) {}

// OnDestroy unregisters too, so Unregister has to accept a collider it has already let go.
Collider::~Collider() {
    if (auto* w = PhysicsWorld::Existing()) w->Unregister(this);
}

void Collider::Awake() { PhysicsWorld::Get().Register(this); }

// Awake registers as well, so Register has to accept a collider it already knows. OnDisable leaves
// the registration in place and just marks the structure dirty.
void Collider::OnEnable() {
    PhysicsWorld::Get().Register(this);
    PhysicsWorld::Get().MarkStructureDirty();
}

void Collider::OnDisable() {
    if (auto* w = PhysicsWorld::Existing()) w->MarkStructureDirty();
}

void Collider::OnDestroy() {
    if (auto* w = PhysicsWorld::Existing()) w->Unregister(this);
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    MarkShapeDirty();
}

// Friction and restitution can change on a live Bullet object, so nothing is marked dirty; without
// an object the material is just stored.
void Collider::SetMaterial(const PhysicMaterial& material) {
    _material = material;
    if (_internal->object) {
        _internal->object->setFriction(material.dynamicFriction);
        _internal->object->setRestitution(material.bounciness);
    }
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (auto* w = PhysicsWorld::Existing()) w->Sync();
    // An active collider with a null owner is static, so the hierarchy is not searched for it.
    if (_internal->active) return _internal->owner;
    // Not in the world (yet): answer from the hierarchy.
    for (SceneObject* o = GetSceneObject(); o; o = o->ParentObject())
        if (Rigidbody* rb = o->GetComponent<Rigidbody>()) return rb;
    return nullptr;
}

// The first flag says this collider's shape is out of date, the second that the world has
// structure to update. With no world, the shape flag alone is kept.
void Collider::MarkShapeDirty() {
    _internal->shapeDirty = true;
    if (auto* w = PhysicsWorld::Existing()) w->MarkStructureDirty();
}

Bounds Collider::GetBounds() const {
    auto* w = PhysicsWorld::Existing();
    if (!w) return Bounds{};
    w->Sync();
    btTransform pose;
    const btCollisionShape* shape = nullptr;
    if (!w->ColliderShapeTransform(this, pose, &shape)) return Bounds{};
    btVector3 lo, hi;
    shape->getAabb(pose, lo, hi);
    return Bounds::FromMinMax(FromBt(lo), FromBt(hi));
}

// Clamps in the shape's own frame, then carries the result back to world space. A collider that is
// not in the world returns worldPoint unchanged.
Vector3 Collider::ClosestPoint(const Vector3& worldPoint) const {
    auto* w = PhysicsWorld::Existing();
    if (!w) return worldPoint;
    w->Sync();
    btTransform pose;
    const btCollisionShape* shape = nullptr;
    if (!w->ColliderShapeTransform(this, pose, &shape)) return worldPoint;
    const Vector3 p = FromBt(pose.inverse() * ToBt(worldPoint));
    Vector3 q = p;
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            Vector3 h = FromBt(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin());
            // Clamps each axis by itself: half extents (1, 1, 1) and p (3, 0.5, -2) give (1, 0.5,
            // -1).
            q = Vector3::Max(-h, Vector3::Min(h, p));
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            float r = static_cast<const btSphereShape*>(shape)->getRadius();
            if (p.Magnitude() > r) q = p.Normalized() * r;
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* cap = static_cast<const btCapsuleShape*>(shape);
            int axis = cap->getUpAxis();
            float half = cap->getHalfHeight();
            float r = cap->getRadius();
            Vector3 onAxis;
            // Nearest point on the core segment, from which the radius is then measured. With axis
            // Y, half 1 and radius 0.5, p (2, 3, 0) gives onAxis (0, 1, 0) and d (2, 2, 0), so q
            // is about (0.35, 1.35, 0).
            onAxis[axis] = std::clamp(p[axis], -half, half);
            Vector3 d = p - onAxis;
            if (d.Magnitude() > r) q = onAxis + d.Normalized() * r;
            break;
        }
        default: {
            btVector3 lo, hi;
            // The identity pose gives a box in the shape's own frame, so it turns with the
            // collider, unlike the world-aligned box of GetBounds.
            shape->getAabb(btTransform::getIdentity(), lo, hi);
            q = Vector3::Max(FromBt(lo), Vector3::Min(FromBt(hi), p));
            break;
        }
    }
    return FromBt(pose * ToBt(q));
}

void BoxCollider::SetCenter(const Vector3& center) {
    _center = center;
    MarkShapeDirty();
}
void BoxCollider::SetSize(const Vector3& size) {
    _size = size;
    MarkShapeDirty();
}
void SphereCollider::SetCenter(const Vector3& center) {
    _center = center;
    MarkShapeDirty();
}
void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    MarkShapeDirty();
}
void CapsuleCollider::SetCenter(const Vector3& center) {
    _center = center;
    MarkShapeDirty();
}
void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    MarkShapeDirty();
}
void CapsuleCollider::SetHeight(float height) {
    _height = height;
    MarkShapeDirty();
}
void CapsuleCollider::SetDirection(Direction direction) {
    _direction = direction;
    MarkShapeDirty();
}

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    _sharedMesh = std::move(mesh);
    MarkShapeDirty();
}
void MeshCollider::SetConvex(bool convex) {
    _convex = convex;
    MarkShapeDirty();
}

Rigidbody* RaycastHit::GetRigidbody() const {
    Collider* c = collider.Get();
    return c ? c->AttachedRigidbody() : nullptr;
}
Transform* RaycastHit::GetTransform() const {
    Collider* c = collider.Get();
    return c ? c->GetTransform() : nullptr;
}

SceneObject* Collision::GetSceneObject() const { return _sceneObject.Get(); }
Transform* Collision::GetTransform() const {
    SceneObject* o = _sceneObject.Get();
    return o ? o->GetTransform() : nullptr;
}

}  // namespace Engine
