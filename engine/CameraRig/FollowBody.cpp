/*
 * Moves the camera in the body stage: each run rebuilds the goal from the target, and a remembered
 * world position closes the gap to it.
 */
#include "engine/CameraRig/FollowBody.h"

#include "engine/CameraRig/CameraDamping.h"
#include "engine/Objects/Transform.h"

namespace Engine {

bool FollowBody::IsValid() const { return Enabled() && FollowTarget(); }

void FollowBody::MutateCameraState(CameraState& state, float deltaTime) {
    const Transform* target = FollowTarget();
    if (!target) return;
    const Quaternion heading = Quaternion::Euler(0.0f, target->EulerAngles().y, 0.0f);
    const Vector3 wanted = target->Position() + heading * followOffset;
    if (deltaTime < 0.0f || !_hasPosition) {
        _position = wanted;
    } else {
        // Damping has one time per heading axis, so the gap is turned into that frame and the step
        // back to world.
        const Vector3 gap = Quaternion::Inverse(heading) * (wanted - _position);
        _position += heading * CameraDamping::Damp(gap, damping, deltaTime);
    }
    _hasPosition = true;
    state.RawPosition = _position;
}

}  // namespace Engine
