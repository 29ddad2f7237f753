/*
 * Builds tweens that read and write one part of a transform's pose. The public methods choose a
 * getter and setter pair, and Linked wraps it with a checked reference, creates the tween and ties
 * it to the transform. Rotations run either on Euler angles or on quaternions, depending on the
 * mode.
 */
#include "engine/Animation/TransformTweens.h"

#include "engine/Animation/Tweens.h"
#include "engine/Objects/Ref.h"
#include "engine/Objects/Transform.h"

namespace Engine {

namespace {

// The getters and setters hold the transform by a checked reference and the tween is linked to it, so
// nothing is written once the object is gone.
template <class T, class Get, class Set>
std::shared_ptr<Tweener<T>> Linked(Transform& transform, Get get, Set set, const T& end, float duration) {
    Ref<Transform> ref(&transform);
    // Once the transform is gone the getter yields a default value, so `get` is not called without
    // a live object.
    auto tween = Tweens::To<T>([ref, get] { return ref ? get(*ref.Get()) : T{}; },
                               [ref, set](const T& v) {
                                   if (Transform* t = ref.Get()) set(*t, v);
                               },
                               end, duration);
    // The reference alone would just stop the writes while the tween ran on to its completion
    // callback. With the link, Tween::Advance kills it without completing.
    tween->SetLink(&transform);
    return tween;
}

}  // namespace

std::shared_ptr<Tweener<Vector3>> TransformTweens::Move(Transform& transform, const Vector3& endPosition, float duration) {
    return Linked<Vector3>(
        transform, [](const Transform& t) { return t.Position(); },
        [](Transform& t, const Vector3& v) { t.SetPosition(v); }, endPosition, duration);
}

// Works in parent space, so the object still follows its parent during the tween, whereas Move
// writes a world position at each step.
std::shared_ptr<Tweener<Vector3>> TransformTweens::LocalMove(Transform& transform, const Vector3& endPosition, float duration) {
    return Linked<Vector3>(
        transform, [](const Transform& t) { return t.LocalPosition(); },
        [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); }, endPosition, duration);
}

std::shared_ptr<Tweener<Vector3>> TransformTweens::Scale(Transform& transform, const Vector3& endScale, float duration) {
    return Linked<Vector3>(
        transform, [](const Transform& t) { return t.LocalScale(); },
        [](Transform& t, const Vector3& v) { t.SetLocalScale(v); }, endScale, duration);
}

// The two modes tween different value types, so the result is the common base Tween.
std::shared_ptr<Tween> TransformTweens::Rotate(Transform& transform, const Vector3& endDegrees, float duration, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360) {
        // Angles are tweened as plain numbers, so from 350 to 10 degrees the turn goes back
        // through 180, covering 340 degrees.
        return Linked<Vector3>(
            transform, [](const Transform& t) { return t.EulerAngles(); },
            [](Transform& t, const Vector3& v) { t.SetEulerAngles(v); }, endDegrees, duration);
    }
    // As a quaternion the end keeps no count of full turns: 720 degrees is the same rotation as 0.
    // From 350 to 10 degrees the turn is 20 degrees.
    return Linked<Quaternion>(
        transform, [](const Transform& t) { return t.Rotation(); },
        [](Transform& t, const Quaternion& q) { t.SetRotation(q); }, Quaternion::Euler(endDegrees), duration);
}

std::shared_ptr<Tween> TransformTweens::LocalRotate(Transform& transform, const Vector3& endDegrees, float duration,
                                                    RotateMode mode) {
    if (mode == RotateMode::FastBeyond360) {
        return Linked<Vector3>(
            transform, [](const Transform& t) { return t.LocalEulerAngles(); },
            [](Transform& t, const Vector3& v) { t.SetLocalEulerAngles(v); }, endDegrees, duration);
    }
    return LocalRotateQuaternion(transform, Quaternion::Euler(endDegrees), duration);
}

std::shared_ptr<Tweener<Quaternion>> TransformTweens::LocalRotateQuaternion(Transform& transform, const Quaternion& end,
                                                                            float duration) {
    return Linked<Quaternion>(
        transform, [](const Transform& t) { return t.LocalRotation(); },
        [](Transform& t, const Quaternion& q) { t.SetLocalRotation(q); }, end, duration);
}

}  // namespace Engine
