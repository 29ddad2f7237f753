/*
 * Supplies the gains of a two-phase shake, with one flag choosing between the in and out curves.
 * Both phases share the base's elapsed time, which Exit restarts.
 */
#include "korvanta/Camera/InOutNoiseEffect.h"

#include <algorithm>

#include "korvanta/Camera/CameraRigHelper.h"

namespace Korvanta::Camera {

void InOutNoiseEffect::Init() {
    NoiseEffectBase::Init();
    isOut = false;
}

void InOutNoiseEffect::GetValues(float, float& frequencyGain, float& amplitudeGain) {
    if (!isOut) {
        const float t = CameraRigHelper::NormalisedTime(TimeElapsed, inDuration);
        frequencyGain = inFrequencyGainAnimationCurve.Evaluate(t);
        amplitudeGain = inAmplitudeGainAnimationCurve.Evaluate(t);
        return;
    }
    const float t = CameraRigHelper::NormalisedTime(TimeElapsed, outDuration);
    // If the in-phase was left at a gain of 0.4, an out curve starting at 1 yields 0.4 until it
    // falls below that.
    frequencyGain = std::min(outFrequencyGainAnimationCurve.Evaluate(t), cachedFrequency);
    amplitudeGain = std::min(outAmplitudeGainAnimationCurve.Evaluate(t), cacheAmplitude);
}

void InOutNoiseEffect::Exit() {
    // Sampled before the time is zeroed below, or the ceiling would come from the curves' start.
    const float t = CameraRigHelper::NormalisedTime(TimeElapsed, inDuration);
    cachedFrequency = inFrequencyGainAnimationCurve.Evaluate(t);
    cacheAmplitude = inAmplitudeGainAnimationCurve.Evaluate(t);
    isOut = true;
    TimeElapsed = 0.0f;
}

}  // namespace Korvanta::Camera
