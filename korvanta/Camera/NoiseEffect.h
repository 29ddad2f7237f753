#pragma once

#include "engine/Core/AnimationCurve.h"
#include "korvanta/Camera/NoiseEffectBase.h"

namespace Korvanta::Camera {

// A shake that plays its gain curves once over `duration` and ends.
class NoiseEffect : public NoiseEffectBase {
public:
    // Editor-set.
    Engine::AnimationCurve frequencyGainAnimationCurve;  // over the share of the duration, 0..1
    Engine::AnimationCurve amplitudeGainAnimationCurve;  // over the share of the duration, 0..1
    float duration = 0.0f;                               // seconds, > 0

    void GetValues(float deltaTime, float& frequencyGain, float& amplitudeGain) override;
    bool IsCompleted() const override { return TimeElapsed >= duration; }
};

}  // namespace Korvanta::Camera
