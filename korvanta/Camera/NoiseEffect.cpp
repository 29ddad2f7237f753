/*
 * Reads both gain curves at the same share of the duration, so frequency and amplitude stay in
 * step as time passes.
 */
#include "korvanta/Camera/NoiseEffect.h"

#include "korvanta/Camera/CameraRigHelper.h"

namespace Korvanta::Camera {

void NoiseEffect::GetValues(float, float& frequencyGain, float& amplitudeGain) {
    const float t = CameraRigHelper::NormalisedTime(TimeElapsed, duration);
    frequencyGain = frequencyGainAnimationCurve.Evaluate(t);
    amplitudeGain = amplitudeGainAnimationCurve.Evaluate(t);
}

}  // namespace Korvanta::Camera
