/*
 * Replaces the roll of the camera's raw orientation in the Aim stage with a smoothed, limited one
 * that is kept in a single field between runs.
 */
#include "korvanta/Camera/CameraRigTiltEffect.h"

#include "engine/CameraRig/CameraState.h"
#include "engine/Core/Mathf.h"
#include "korvanta/Common/FloatVariable.h"

namespace Korvanta::Camera {

void CameraRigTiltEffect::PostPipelineStageCallback(Engine::VirtualCameraBase&, Engine::CameraStage stage, Engine::CameraState& state,
                                                    float deltaTime) {
    if (stage != Engine::CameraStage::Aim) return;
    const Engine::Vector3 euler = state.RawOrientation.EulerAngles();
    const float angle = tiltAngle ? tiltAngle->Value() : 0.0f;
    const float target = Engine::Mathf::Clamp(-(angle * angleMultiplier), -angleLimit, angleLimit);
    // Clamp01 caps the step at the whole gap, so a long frame cannot overshoot. At rate 5 and 0.02
    // s the share is 0.1, closing a 40 degree gap by 4.
    _previousZ += Engine::Mathf::Clamp01(smoothTime * deltaTime) * Engine::Mathf::DeltaAngle(_previousZ, target);
    state.RawOrientation = Engine::Quaternion::Euler(euler.x, euler.y, _previousZ);
}

}  // namespace Korvanta::Camera
