/*
 * Adds a curve-shaped push to the camera's raw position, worked out afresh each tick from the
 * elapsed time.
 */
#include "korvanta/Camera/OffsetEffect.h"

#include "engine/CameraRig/CameraState.h"
#include "korvanta/Camera/CameraRigHelper.h"

namespace Korvanta::Camera {

void OffsetEffect::Tick(Engine::CameraState& curState, float deltaTime) {
    TimeElapsed += deltaTime;
    const float a = effectCurve.Evaluate(CameraRigHelper::NormalisedTime(TimeElapsed, duration));
    // With direction (0, 0, 2), a curve value of 0.5 and Multiplier 1, the push is one metre
    // ahead.
    curState.RawPosition += CameraRigHelper::GetYAxisOnlyQuaternion(curState.FinalOrientation()) * (direction * a * Multiplier);
}

}  // namespace Korvanta::Camera
