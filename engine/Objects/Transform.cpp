/*
 * Keeps each transform's local pose as the source of truth and derives the world pose lazily.
 * Setters write local values and call MarkDirty, which spreads down to the children; world getters
 * call UpdateWorld, which first resolves the parent chain upward. World-space setters convert
 * through the parent's world pose before storing. Structural edits such as SetParent and
 * SetSiblingIndex also raise a global hierarchy version, and SetParent keeps root lists, scene
 * handles and active flags in step.
 */
#include "engine/Objects/Transform.h"

#include <algorithm>
#include <atomic>

#include "engine/Core/Log.h"
#include "engine/Objects/Lifecycle.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/SceneRoots.h"

namespace Engine {

namespace {
// Relaxed ordering is enough for a pure change counter; it does not publish the hierarchy data
// itself to other threads.
std::atomic<std::uint64_t> g_hierarchyVersion{1};

// A zero divisor gives 0 instead of infinity or NaN: (2, 3, 4) over (2, 0, 4) becomes (1, 0, 1).
Vector3 SafeDivide(const Vector3& a, const Vector3& b) {
    auto d = [](float x, float y) { return y != 0.0f ? x / y : 0.0f; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

Transform::Transform(SceneObject* owner) : _sceneObject(owner) {}
Transform::~Transform() = default;

std::uint64_t Transform::HierarchyVersion() { return g_hierarchyVersion.load(std::memory_order_relaxed); }
void Transform::NoteHierarchyChanged() { g_hierarchyVersion.fetch_add(1, std::memory_order_relaxed); }

// A clean transform always has clean ancestors, so a dirty one has dirty descendants: marking can
// stop at the first child that is already dirty.
void Transform::MarkDirty() {
    // Rises on each call, even when the pose was already dirty, whereas the children below are
    // reached only on the change from clean to dirty.
    ++_poseVersion;
    const bool wasDirty = _dirty;
    _dirty = true;
    if (wasDirty) return;
    for (Transform* c : _children) c->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!_dirty) return;
    const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    if (_parent) {
        // Ancestors are resolved first, which also upholds the rule that a clean transform has
        // clean ancestors.
        _parent->UpdateWorld();
        _localToWorld = _parent->_localToWorld * local;
        _worldPosition = _parent->_localToWorld.MultiplyPoint3x4(_localPosition);
        // Composed from rotations rather than extracted from the matrix, which also carries scale.
        // Normalizing keeps rounding error from building up along deep chains.
        _worldRotation = (_parent->_worldRotation * _localRotation).Normalized();
    } else {
        _localToWorld = local;
        _worldPosition = _localPosition;
        _worldRotation = _localRotation;
    }
    _dirty = false;
}

void Transform::SetLocalPosition(const Vector3& position) {
    _localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    _localRotation = rotation.Normalized();
    MarkDirty();
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

void Transform::SetLocalScale(const Vector3& scale) {
    _localScale = scale;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    _localPosition = position;
    _localRotation = rotation.Normalized();
    MarkDirty();
}

Vector3 Transform::Position() const {
    UpdateWorld();
    return _worldPosition;
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return _worldRotation;
}

// Converts a world pose into local values but does not mark anything dirty; callers must do that.
// With an unrotated parent at (10, 0, 0) and scale 2, world position (14, 0, 0) is stored as (2,
// 0, 0).
void Transform::SetLocalFromWorld(const Vector3& position, const Quaternion& rotation) {
    if (_parent) {
        _parent->UpdateWorld();
        Matrix4x4 inv;
        // A parent matrix without an inverse, for example one with a zero scale axis, leaves the
        // local position as it was; the rotation is still applied.
        if (_parent->_localToWorld.TryInverse(inv)) _localPosition = inv.MultiplyPoint3x4(position);
        _localRotation = (Quaternion::Inverse(_parent->_worldRotation) * rotation).Normalized();
    } else {
        _localPosition = position;
        _localRotation = rotation.Normalized();
    }
}

void Transform::SetPosition(const Vector3& position) {
    if (_parent) {
        _parent->UpdateWorld();
        Matrix4x4 inv;
        if (_parent->_localToWorld.TryInverse(inv)) _localPosition = inv.MultiplyPoint3x4(position);
    } else {
        _localPosition = position;
    }
    MarkDirty();
}

void Transform::SetRotation(const Quaternion& rotation) {
    // Solves parent * local = world for local, so the inverse parent rotation goes on the left.
    _localRotation = _parent ? (Quaternion::Inverse(_parent->Rotation()) * rotation).Normalized() : rotation.Normalized();
    MarkDirty();
}

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetLocalFromWorld(position, rotation);
    MarkDirty();
}

// Multiplies scales component by component up the chain and ignores rotation, so under rotated,
// unevenly scaled parents it only approximates the real shape.
Vector3 Transform::LossyScale() const {
    Vector3 s = _localScale;
    for (const Transform* p = _parent; p; p = p->_parent) s = Vector3::Scale(s, p->_localScale);
    return s;
}

Vector3 Transform::Forward() const { return Rotation() * Vector3::forward(); }
Vector3 Transform::Right() const { return Rotation() * Vector3::right(); }
Vector3 Transform::Up() const { return Rotation() * Vector3::up(); }
void Transform::SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward, Vector3::up())); }

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return _localToWorld;
}

Matrix4x4 Transform::WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

Vector3 Transform::TransformPoint(const Vector3& p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return WorldToLocalMatrix().MultiplyPoint3x4(p); }
// Directions use rotation alone and keep their length; TransformVector goes through the matrix and
// so also picks up scale.
Vector3 Transform::TransformDirection(const Vector3& d) const { return Rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(Rotation()) * d; }
Vector3 Transform::TransformVector(const Vector3& v) const { return LocalToWorldMatrix().MultiplyVector(v); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const { return WorldToLocalMatrix().MultiplyVector(v); }

void Transform::Translate(const Vector3& offset, Space relativeTo) {
    // A Self offset is rotated but not scaled, so moving by 1 covers one world unit whatever the
    // scale.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world branch multiplies
        // on the left of the world rotation.
        SetLocalRotation(_localRotation * q);
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angleDegrees, Space relativeTo) {
    const Quaternion q = Quaternion::AngleAxis(angleDegrees, axis);
    if (relativeTo == Space::Self) {
        SetLocalRotation(_localRotation * q);
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::RotateAround(const Vector3& worldPoint, const Vector3& worldAxis, float angleDegrees) {
    const Quaternion q = Quaternion::AngleAxis(angleDegrees, worldAxis);
    // Swings the offset from the pivot and turns the object by the same angle. Pivot (1, 0, 0),
    // position (3, 0, 0) and 180 degrees about Y give offset (-2, 0, 0), hence position (-1, 0,
    // 0).
    SetPositionAndRotation(worldPoint + q * (Position() - worldPoint), q * Rotation());
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    const Vector3 forward = worldTarget - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays unchanged.
    if (forward.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.Position(), worldUp); }

// Starts at this transform itself, so a transform counts as its own child; SetParent relies on
// that to refuse parenting an object to itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

void Transform::RemoveChild(Transform* child) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) _children.erase(it);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("SetParent: \"" + _sceneObject->GetName() + "\" cannot become a child of its own descendant \"" +
                   parent->_sceneObject->GetName() + "\"");
        return;
    }
    // World values and the active state must be read while the old parent is still linked, since
    // they depend on it.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    const bool wasActive = _sceneObject->ActiveInHierarchy();

    if (_parent) {
        _parent->RemoveChild(this);
    } else {
        // Runs before the scene handle can change, because the handle selects the root list to
        // remove from.
        detail::RemoveRoot(_sceneObject->_sceneHandle, _sceneObject);
    }
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
        // The whole subtree takes over the new parent's scene. When detaching to root the handle
        // stays, so the object becomes a root of the scene it was already in.
        _sceneObject->SetSceneHandleRecursive(parent->_sceneObject->_sceneHandle);
    } else {
        detail::AddRoot(_sceneObject->_sceneHandle, _sceneObject);
    }

    if (worldPositionStays) {
        SetLocalFromWorld(worldPosition, worldRotation);
        // Divides the old world scale by the new parent's: world scale 6 under a parent of scale 2
        // is stored as 3.
        _localScale = parent ? SafeDivide(worldScale, parent->LossyScale()) : worldScale;
    }
    _dirty = false;  // so that MarkDirty reaches the children
    MarkDirty();
    NoteHierarchyChanged();

    SceneObject* p = parent ? parent->_sceneObject : nullptr;
    // Lifecycle is told last, once links, scene handles, pose and active flags agree with the new
    // parent.
    _sceneObject->RefreshActiveInHierarchy(p ? p->ActiveInHierarchy() : true);
    const bool nowActive = _sceneObject->ActiveInHierarchy();
    if (wasActive && !nowActive) {
        Lifecycle::OnDeactivated(_sceneObject);
    } else if (!wasActive && nowActive) {
        Lifecycle::OnActivated(_sceneObject);
    }
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        Log::Error("GetChild: index " + std::to_string(index) + " is out of range for \"" + _sceneObject->GetName() +
                   "\" (" + std::to_string(ChildCount()) + " children)");
        return nullptr;
    }
    return _children[index];
}

// Walks one name per slash, taking the first child that matches at each level without trying later
// namesakes. "A/B" looks for A among the children, then B under A; "A/" ends at A, and an empty
// path gives null. Inactive children are found too.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->_children) {
            if (c->_sceneObject->GetName() == name) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    std::vector<Transform*> roots;
    if (_parent) {
        list = &_parent->_children;
    } else if (auto* r = detail::SceneRootList(_sceneObject->_sceneHandle)) {
        // Root lists hold SceneObjects, so they are mapped to transforms to share the search
        // below.
        for (SceneObject* o : *r) roots.push_back(&o->_transform);
        list = &roots;
    }
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    if (_parent) {
        auto& list = _parent->_children;
        list.erase(std::find(list.begin(), list.end(), this));
        // The index applies to the list without this item, so it may equal the size. Moving A to 2
        // in [A, B, C] first leaves [B, C], then inserts at the end: [B, C, A].
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, this);
    } else if (auto* r = detail::SceneRootList(_sceneObject->_sceneHandle)) {
        auto it = std::find(r->begin(), r->end(), _sceneObject);
        if (it == r->end()) return;
        r->erase(it);
        index = std::clamp(index, 0, static_cast<int>(r->size()));
        r->insert(r->begin() + index, _sceneObject);
    }
    NoteHierarchyChanged();
}

// The oversized index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// SetParent removes the child from _children, so the loop takes the last entry each time instead
// of iterating over a list that changes.
void Transform::DetachChildren() {
    while (!_children.empty()) _children.back()->SetParent(nullptr, true);
}

// Writes the pose without raising _poseVersion, while the children go through MarkDirty and do get
// new versions.
void Transform::SetWorldPoseFromPhysics(const Vector3& position, const Quaternion& rotation) {
    SetLocalFromWorld(position, rotation);
    // Its own version stays: this write is the body's, not a user's. Children moved with it.
    _dirty = true;
    // MarkDirty is bypassed above, so the world pose is rebuilt here from the local values just
    // stored.
    UpdateWorld();
    for (Transform* c : _children) c->MarkDirty();
}

}  // namespace Engine
