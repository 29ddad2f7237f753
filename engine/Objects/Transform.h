#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Core/Matrix4x4.h"
#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector3.h"
#include "engine/Objects/Object.h"

namespace Engine {

class SceneObject;

enum class Space { World, Self };

// Position, rotation and scale of a SceneObject, which owns it, in a parent/child hierarchy. World
// values are cached and recomputed only after something above or at this transform changed.
class Transform : public Object {
public:
    SceneObject* GetSceneObject() const { return _sceneObject; }

    // Local pose, relative to the parent (world pose for a root).
    const Vector3& LocalPosition() const { return _localPosition; }      // metres in the parent's space
    void SetLocalPosition(const Vector3& position);
    const Quaternion& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }  // degrees, each in [0, 360)
    void SetLocalEulerAngles(const Vector3& degrees);
    const Vector3& LocalScale() const { return _localScale; }            // factors along the local axes
    void SetLocalScale(const Vector3& scale);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    // World pose.
    Vector3 Position() const;                                            // metres, world space
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }     // degrees, each in [0, 360)
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 LossyScale() const;  // world scale, exact without skew (rotated parents with non-uniform scale)

    Vector3 Forward() const;  // unit world +Z of this transform
    Vector3 Right() const;    // unit world +X
    Vector3 Up() const;       // unit world +Y
    void SetForward(const Vector3& forward);  // keeps world up as the up hint

    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;

    Vector3 TransformPoint(const Vector3& localPoint) const;        // local -> world, with scale
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    Vector3 TransformDirection(const Vector3& localDirection) const;  // rotation only, length kept
    Vector3 InverseTransformDirection(const Vector3& worldDirection) const;
    Vector3 TransformVector(const Vector3& localVector) const;        // rotation and scale, no translation
    Vector3 InverseTransformVector(const Vector3& worldVector) const;

    void Translate(const Vector3& offset, Space relativeTo = Space::Self);          // metres
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);       // degrees, z then x then y
    void Rotate(const Vector3& axis, float angleDegrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& worldPoint, const Vector3& worldAxis, float angleDegrees);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up());

    // Hierarchy. Children are kept in order. SetParent(nullptr) makes this a root of its scene;
    // a parent in another scene moves the whole subtree into that scene. Refuses (with an error line)
    // to make a transform a descendant of itself.
    Transform* Parent() const { return _parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root();
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;  // nullptr (with an error line) when out of range
    const std::vector<Transform*>& Children() const { return _children; }
    // Direct child by name, or a path of names separated by '/' ("Body/Wheel FL"); nullptr if none.
    Transform* Find(std::string_view nameOrPath) const;
    bool IsChildOf(const Transform& ancestor) const;  // true also for the transform itself
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // For the physics module. A body writes its simulated pose here after each step; that write does
    // not count as a change. Any other change of this transform's world pose (a setter here or on an
    // ancestor, a re-parent) moves PoseVersion on, so physics can tell a user teleport from its own.
    void SetWorldPoseFromPhysics(const Vector3& position, const Quaternion& rotation);
    std::uint64_t PoseVersion() const { return _poseVersion; }

    // Moves on whenever a hierarchy changes anywhere: re-parenting, components added or removed,
    // objects activated, deactivated or destroyed. Physics polls it to rebuild compound bodies.
    static std::uint64_t HierarchyVersion();
    static void NoteHierarchyChanged();

private:
    friend class SceneObject;
    friend class Lifecycle;
    explicit Transform(SceneObject* owner);
    ~Transform() override;

    void MarkDirty();
    void UpdateWorld() const;
    void SetLocalFromWorld(const Vector3& position, const Quaternion& rotation);
    void RemoveChild(Transform* child);

    SceneObject* _sceneObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;

    // Run-time state.
    Vector3 _localPosition;                   // metres, parent space
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::one();

    mutable bool _dirty = true;               // world cache stale
    mutable Vector3 _worldPosition;           // metres, world space (cache)
    mutable Quaternion _worldRotation;        // (cache)
    mutable Matrix4x4 _localToWorld = Matrix4x4::identity();  // (cache)
    std::uint64_t _poseVersion = 0;
};

}  // namespace Engine
