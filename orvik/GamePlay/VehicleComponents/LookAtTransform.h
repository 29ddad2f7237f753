#pragma once

#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Orvik {

// Keeps a part pointed at another transform, such as a suspension rod following its mount.
class LookAtTransform : public Engine::Component {
public:
    // Designer-set.
    Engine::Ref<Engine::Transform> TargetTransform;
    Engine::Vector3 LocalPositionOffset;  // metres added to the direction, in the parent's space
    Engine::Vector3 RotationOffset;       // degrees (Euler) applied after the look rotation

    // After each frame. A direction of zero keeps the rotation it had; a root object looks in world space.
    void LateUpdate() override;
};

}  // namespace Orvik
