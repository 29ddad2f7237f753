/*
 * Damps a remembered framed point after the target, then derives the camera position from that
 * point and the orientation already in the state.
 */
#include "engine/CameraRig/FramingBody.h"

#include <algorithm>

#include "engine/CameraRig/CameraDamping.h"
#include "engine/Objects/Transform.h"

namespace Engine {

bool FramingBody::IsValid() const { return Enabled() && FollowTarget(); }

void FramingBody::MutateCameraState(CameraState& state, float deltaTime) {
    const Transform* target = FollowTarget();
    if (!target) return;
    // The aim stage runs after this one, so a turn an aim wants framed must already be in the
    // state from its pre-pipeline step.
    const Quaternion view = state.RawOrientation;
    const Vector3 wanted = target->Position() + view * trackedObjectOffset;
    if (deltaTime < 0.0f || !_hasTrackedPoint) {
        _trackedPoint = wanted;
    } else {
        const Vector3 gap = Quaternion::Inverse(view) * (wanted - _trackedPoint);
        _trackedPoint += view * CameraDamping::Damp(gap, {xDamping, yDamping, zDamping}, deltaTime);
    }
    _hasTrackedPoint = true;
    state.RawPosition = _trackedPoint - view * Vector3::forward() * std::max(cameraDistance, 0.0f);
    state.ReferenceLookAt = _trackedPoint;
    state.HasLookAt = true;
}

}  // namespace Engine
