#pragma once

#include "engine/Core/AnimationCurve.h"
#include "engine/Core/Vector3.h"
#include "korvanta/Camera/AdditiveEffectBase.h"

namespace Korvanta::Camera {

// A push of the camera along `direction` in its heading frame, shaped by a curve over `duration`.
class OffsetEffect : public AdditiveEffectBase {
public:
    // Editor-set.
    float duration = 0.0f;             // seconds, > 0
    Engine::AnimationCurve effectCurve;  // share of `direction` over the share of the duration, 0..1
    Engine::Vector3 direction;         // metres in the camera's yaw frame: +X right, +Y up, +Z ahead

    // In place of the base tick: elapsed time, then the push on the raw position.
    void Tick(Engine::CameraState& curState, float deltaTime) override;
    bool IsCompleted() const override { return TimeElapsed >= duration; }
};

}  // namespace Korvanta::Camera
