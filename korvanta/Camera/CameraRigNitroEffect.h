#pragma once

#include <memory>

#include "engine/Animation/Easing.h"
#include "engine/CameraRig/CameraExtension.h"
#include "engine/Objects/Ref.h"

namespace Engine {
class Tween;
}

namespace Korvanta::Camera {

class CameraRigAdditiveEffectListener;
class InOutNoiseEffect;

// While the nitro burns the camera widens its view, drops back and shakes: the hub's NitroUsing
// starts (true) or ends (false) the shake on the listener of its own object and tweens the extra
// field of view and the pull-back towards their nitro values or back to 0. A change of mind halfway
// kills the running tweens and turns back from where they stand. Its body-stage part adds both.
class CameraRigNitroEffect : public Engine::CameraExtension {
public:
    // Editor-set.
    std::shared_ptr<InOutNoiseEffect> noiseEffect;      // the shake, held for as long as the nitro burns
    float FovAddition = 10.0f;                          // degrees of field of view added while it burns
    Engine::Ease fovEase = Engine::Ease::OutQuad;
    float fovDuration = 0.5f;                           // seconds
    float NitroZOffset = -0.6f;                         // metres along the camera's heading while it burns (negative: back)
    Engine::Ease zOffsetEase = Engine::Ease::OutQuad;
    float zOffsetDuration = 0.5f;                       // seconds

    CameraRigNitroEffect();
    ~CameraRigNitroEffect() override;

    // Run time.
    float ExtraFovValue() const { return extraFovValue; }  // degrees
    float ExtraZOffset() const { return extraZOffset; }    // metres
    const std::shared_ptr<Engine::Tween>& TweenFOV() const { return tweenFOV; }
    const std::shared_ptr<Engine::Tween>& TweenNitroZOffset() const { return tweenNitroZOffset; }

    // Handler of the hub's NitroUsing.
    void OnNitroUsing(bool isUsing);

    // Takes the listener of its object and subscribes to the hub.
    void Awake() override;
    void OnDestroy() override;
    void PostPipelineStageCallback(Engine::VirtualCameraBase& vcam, Engine::CameraStage stage, Engine::CameraState& state,
                                   float deltaTime) override;

private:
    // Kills `tween` where it stands and starts a new one of `value` towards `target`.
    void Retween(std::shared_ptr<Engine::Tween>& tween, float& value, float target, float duration, Engine::Ease ease);

    // Run time.
    float extraFovValue = 0.0f;  // degrees
    float extraZOffset = 0.0f;   // metres
    std::shared_ptr<Engine::Tween> tweenNitroZOffset;
    std::shared_ptr<Engine::Tween> tweenFOV;
    Engine::Ref<CameraRigAdditiveEffectListener> additiveEffectListener;
};

}  // namespace Korvanta::Camera
