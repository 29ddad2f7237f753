/*
 * Mixes two camera states by elapsed time. State reads the cameras' latest states without running
 * their pipelines, so callers update the cameras and advance the clock first.
 */
#include "engine/CameraRig/CameraBlend.h"

#include "engine/CameraRig/VirtualCameraBase.h"

namespace Engine {

CameraBlend::CameraBlend(VirtualCameraBase* from, const CameraState& fromState, VirtualCameraBase* to,
                         const CameraBlendDefinition& definition)
    : _from(from), _fromState(fromState), _to(to), _toState(to ? to->State() : fromState), _definition(definition) {}

float CameraBlend::Weight() const {
    const float duration = Duration();
    // Half a second into a linear 2 s blend gives 0.25. A zero duration cannot be divided by, so
    // it counts as finished.
    return duration > 0.0f ? _definition.Weight(_elapsed / duration) : 1.0f;
}

void CameraBlend::Advance(float deltaTime) {
    if (deltaTime > 0.0f) _elapsed += deltaTime;
}

CameraState CameraBlend::State() {
    if (VirtualCameraBase* from = _from.Get()) _fromState = from->State();
    if (VirtualCameraBase* to = _to.Get()) _toState = to->State();
    return CameraState::Lerp(_fromState, _toState, Weight());
}

}  // namespace Engine
