#pragma once

#include "engine/CameraRig/CameraExtension.h"
#include "engine/Core/AnimationCurve.h"
#include "engine/Objects/Ref.h"

namespace Engine {
class Transform;
}

namespace Korvanta {
class VehicleManager;
}

namespace Korvanta::Camera {

// Raises (or lowers) the camera with the vehicle's pitch, so a climb or a drop stays in view. The
// height follows the curve's value for the pitch smoothly (a share of dt per run); nothing happens
// before a vehicle has spawned.
class CameraRigSlopeEffect : public Engine::CameraExtension {
public:
    // Editor-set.
    float minAngle = -20.0f;  // degrees of pitch read as curve time 0 (negative: nose up)
    float maxAngle = 20.0f;   // degrees of pitch read as curve time 1; must differ from minAngle
    Engine::AnimationCurve yAdditionalOffsetForCarXRotationCurve;  // metres up over (pitch - min) / (max - min), not clamped

    // Run time.
    float ExtraYOffsetValue() const { return extraYOffsetValue; }  // metres, world up
    Engine::Transform* PlayerCarTransform() const { return playerCarTransform.Get(); }

    // Handler of the hub's VehicleSpawned: follows that vehicle's root from now on.
    void OnVehicleSpawned(VehicleManager* vehicleManager);

    void Awake() override;
    void OnDestroy() override;
    void PostPipelineStageCallback(Engine::VirtualCameraBase& vcam, Engine::CameraStage stage, Engine::CameraState& state,
                                   float deltaTime) override;

private:
    // Run time.
    float extraYOffsetValue = 0.0f;  // metres
    Engine::Ref<Engine::Transform> playerCarTransform;
};

}  // namespace Korvanta::Camera
