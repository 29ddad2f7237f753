/*
 * Eases a stored offset towards a curve value chosen by the field of view in the Finalize stage,
 * then shifts the raw position by it along the heading.
 */
#include "korvanta/Camera/CameraRigZOffsetByFOVEffect.h"

#include "engine/CameraRig/CameraState.h"
#include "engine/Core/Mathf.h"
#include "korvanta/Camera/CameraRigHelper.h"

namespace Korvanta::Camera {

void CameraRigZOffsetByFOVEffect::PostPipelineStageCallback(Engine::VirtualCameraBase&, Engine::CameraStage stage,
                                                            Engine::CameraState& state, float deltaTime) {
    if (stage != Engine::CameraStage::Finalize) return;
    // Equal bounds would divide by zero, hence the separate case. With bounds 60 and 80, a view of
    // 70 gives 0.5.
    const float t = minFOV == maxFOV ? 0.0f : Engine::Mathf::Clamp01((state.Lens.fieldOfView - minFOV) / (maxFOV - minFOV));
    extraZOffsetValue = Engine::Mathf::Lerp(extraZOffsetValue, zOffsetCurve.Evaluate(t), deltaTime);
    state.RawPosition += CameraRigHelper::GetYAxisOnlyQuaternion(state.FinalOrientation()) * Engine::Vector3(0.0f, 0.0f, extraZOffsetValue);
}

}  // namespace Korvanta::Camera
