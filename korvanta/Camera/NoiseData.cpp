/*
 * Passes one shake layer's profile, offsets and own noise time to the shared noise helper, with
 * the gains its caller supplies.
 */
#include "korvanta/Camera/NoiseData.h"

#include "engine/CameraRig/NoiseProfile.h"
#include "korvanta/Camera/CameraRigHelper.h"

namespace Korvanta::Camera {

void NoiseData::Tick(Engine::CameraState& curState, float deltaTime, float frequencyGain, float amplitudeGain) {
    CameraRigHelper::AddNoise(curState, noiseSettings.Get(), noiseTime, noiseOffsets, deltaTime, frequencyGain, amplitudeGain);
}

}  // namespace Korvanta::Camera
