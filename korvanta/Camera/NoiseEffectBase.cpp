/*
 * Runs the step shared by the timed shakes: it advances the elapsed time, gets gains from the
 * derived class through GetValues and hands them to the noise helper. Init zeroes both clocks and
 * draws new random offsets for a start.
 */
#include "korvanta/Camera/NoiseEffectBase.h"

#include "engine/CameraRig/NoiseProfile.h"
#include "engine/Core/Random.h"
#include "korvanta/Camera/CameraRigHelper.h"

namespace Korvanta::Camera {

void NoiseEffectBase::Init() {
    noiseTime = 0.0f;
    TimeElapsed = 0.0f;
    noiseOffsets = {static_cast<float>(Engine::Random::Range(-10000, 10000)), static_cast<float>(Engine::Random::Range(-10000, 10000)),
                    static_cast<float>(Engine::Random::Range(-10000, 10000))};
}

void NoiseEffectBase::Tick(Engine::CameraState& curState, float deltaTime) {
    TimeElapsed += deltaTime;
    float frequencyGain = 0.0f, amplitudeGain = 0.0f;
    GetValues(deltaTime, frequencyGain, amplitudeGain);
    // Scales the strength only; the frequency gain keeps the pace its curve gives.
    amplitudeGain *= Multiplier;
    CameraRigHelper::AddNoise(curState, noiseSettings.Get(), noiseTime, noiseOffsets, deltaTime, frequencyGain, amplitudeGain);
}

}  // namespace Korvanta::Camera
