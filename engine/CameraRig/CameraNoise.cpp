/*
 * Shakes a camera by sampling the profile at an accumulated noise time and adding the samples to
 * the state's corrections, leaving the raw pose alone.
 */
#include "engine/CameraRig/CameraNoise.h"

#include "engine/CameraRig/NoiseProfile.h"
#include "engine/Core/Random.h"

namespace Engine {

bool CameraNoise::IsValid() const { return Enabled() && noiseProfile; }

void CameraNoise::ReseedOffsets() {
    _offsets = {static_cast<float>(Random::Range(-10000, 10000)), static_cast<float>(Random::Range(-10000, 10000)),
                static_cast<float>(Random::Range(-10000, 10000))};
    _seeded = true;
}

void CameraNoise::MutateCameraState(CameraState& state, float deltaTime) {
    const NoiseProfile* profile = noiseProfile.Get();
    if (!profile) return;
    if (!_seeded) ReseedOffsets();
    // Adding up steps keeps the shake from jumping when frequencyGain changes; the -1 of a first
    // run adds nothing.
    if (deltaTime > 0.0f) _noiseTime += frequencyGain * deltaTime;
    const Vector3 p = profile->EvaluatePosition(_noiseTime, _offsets);
    // Position comes first, because the orientation shake below changes the CorrectedOrientation
    // used here.
    state.PositionCorrection += state.CorrectedOrientation() * p * amplitudeGain;
    const Vector3 e = profile->EvaluateOrientation(_noiseTime, _offsets);
    state.OrientationCorrection = state.OrientationCorrection * Quaternion::Euler(e * amplitudeGain);
}

}  // namespace Engine
