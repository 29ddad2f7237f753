#pragma once

#include "engine/Core/AnimationCurve.h"
#include "korvanta/Camera/NoiseEffectBase.h"

namespace Korvanta::Camera {

// A shake that rises over its in-phase and holds there (its in-curves' last values, with clamped
// post-wrap) for as long as its cause lasts, then, once Exit is called, fades over its out-phase
// and ends. The out-phase never shakes harder than the in-phase did when it was left.
class InOutNoiseEffect : public NoiseEffectBase {
public:
    // Editor-set; the curves run over the share of their phase's duration, 0..1.
    Engine::AnimationCurve inFrequencyGainAnimationCurve;
    Engine::AnimationCurve inAmplitudeGainAnimationCurve;
    float inDuration = 0.0f;   // seconds, > 0
    Engine::AnimationCurve outFrequencyGainAnimationCurve;
    Engine::AnimationCurve outAmplitudeGainAnimationCurve;
    float outDuration = 0.0f;  // seconds, > 0

    // Run time.
    bool isOut = false;
    float cachedFrequency = 0.0f;  // the gains when the out-phase began
    float cacheAmplitude = 0.0f;

    // Every start begins with the in-phase.
    void Init() override;
    void GetValues(float deltaTime, float& frequencyGain, float& amplitudeGain) override;
    // Leaves the in-phase where it stands: its gains become the out-phase's ceiling, and the
    // out-phase's time starts at 0.
    void Exit();
    bool IsCompleted() const override { return isOut && TimeElapsed >= outDuration; }
};

}  // namespace Korvanta::Camera
