/*
 * Small maths shared by the camera effects: a heading-only rotation, one step of a noise layer and
 * a normalised time.
 */
#include "korvanta/Camera/CameraRigHelper.h"

#include "engine/CameraRig/CameraState.h"
#include "engine/CameraRig/NoiseProfile.h"

namespace Korvanta::Camera {

Engine::Quaternion CameraRigHelper::GetYAxisOnlyQuaternion(const Engine::Quaternion& q) {
    return Engine::Quaternion::Euler(0.0f, q.EulerAngles().y, 0.0f);
}

void CameraRigHelper::AddNoise(Engine::CameraState& state, const Engine::NoiseProfile* profile, float& noiseTime,
                               const Engine::Vector3& noiseOffsets, float deltaTime, float frequencyGain, float amplitudeGain) {
    noiseTime += frequencyGain * deltaTime;
    if (!profile) return;
    const Engine::Vector3 p = profile->EvaluatePosition(noiseTime, noiseOffsets);
    // Computed before OrientationCorrection changes below, so this step's own turn cannot alter
    // the direction of its position shake.
    state.PositionCorrection += state.CorrectedOrientation() * p * amplitudeGain;
    const Engine::Vector3 e = profile->EvaluateOrientation(noiseTime, noiseOffsets);
    state.OrientationCorrection = state.OrientationCorrection * Engine::Quaternion::Euler(e * amplitudeGain);
}

// An elapsed 0.25 of a duration 0.5 gives 0.5; nothing is clamped, so an elapsed 0.75 gives 1.5.
float CameraRigHelper::NormalisedTime(float elapsed, float duration) { return duration > 0.0f ? elapsed / duration : 1.0f; }

}  // namespace Korvanta::Camera
