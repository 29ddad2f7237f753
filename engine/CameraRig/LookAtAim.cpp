/*
 * Turns the camera from the position already in the state towards a point on the look-at target,
 * easing from the orientation its last run left.
 */
#include "engine/CameraRig/LookAtAim.h"

#include "engine/CameraRig/CameraDamping.h"
#include "engine/Objects/Transform.h"

namespace Engine {

bool LookAtAim::IsValid() const { return Enabled() && LookAtTarget(); }

void LookAtAim::MutateCameraState(CameraState& state, float deltaTime) {
    const Transform* target = LookAtTarget();
    if (!target) return;
    const Vector3 point = target->Position() + target->Rotation() * trackedObjectOffset;
    state.ReferenceLookAt = point;
    state.HasLookAt = true;
    const Vector3 towards = point - state.RawPosition;
    // The length is squared, so the cut-off is 0.0001 metres. The look-at point is already set by
    // now; the state's orientation and the remembered one stay as they were.
    if (towards.SqrMagnitude() < 1e-8f) return;  // on the point itself: no way to look at it
    const Quaternion wanted = Quaternion::LookRotation(towards, state.ReferenceUp);
    if (deltaTime < 0.0f || !_hasOrientation) {
        _orientation = wanted;
    } else {
        _orientation = Quaternion::Slerp(_orientation, wanted, CameraDamping::Share(damping, deltaTime));
    }
    _hasOrientation = true;
    state.RawOrientation = _orientation;
}

}  // namespace Engine
