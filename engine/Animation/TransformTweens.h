#pragma once

#include <memory>

#include "engine/Animation/RotateMode.h"
#include "engine/Animation/Tweener.h"
#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector3.h"

namespace Engine {

class Transform;

// Tweens of a transform's pose, linked to it: they stop when its object is destroyed.
class TransformTweens {
public:
    static std::shared_ptr<Tweener<Vector3>> Move(Transform& transform, const Vector3& endPosition, float duration);  // metres, world
    static std::shared_ptr<Tweener<Vector3>> LocalMove(Transform& transform, const Vector3& endPosition, float duration);  // metres, parent space
    static std::shared_ptr<Tweener<Vector3>> Scale(Transform& transform, const Vector3& endScale, float duration);  // local scale factors
    // To Euler angles (degrees): the start is the current angles, each in [0, 360).
    static std::shared_ptr<Tween> Rotate(Transform& transform, const Vector3& endDegrees, float duration,
                                         RotateMode mode = RotateMode::Fast);
    static std::shared_ptr<Tween> LocalRotate(Transform& transform, const Vector3& endDegrees, float duration,
                                              RotateMode mode = RotateMode::Fast);
    static std::shared_ptr<Tweener<Quaternion>> LocalRotateQuaternion(Transform& transform, const Quaternion& end, float duration);
};

}  // namespace Engine
