#pragma once

#include "engine/CameraRig/CameraPipelineComponent.h"
#include "engine/Core/AnimationCurve.h"
#include "engine/Objects/Ref.h"
#include "korvanta/Camera/NoiseData.h"

namespace Orvik {
class CarController;
}

namespace Korvanta {
class VehicleManager;
}

namespace Korvanta::Camera {

// The race camera's noise stage in place of the rig's own: a shake whose strength and pace follow
// the vehicle's speed. Still before a vehicle has spawned.
class CameraRigMultipleNoise : public Engine::CameraPipelineComponent {
public:
    // Editor-set; the curves run over the vehicle's speed in m/s.
    NoiseData defaultNoise;
    Engine::AnimationCurve speedAmplitudeGainAnimationCurve;
    Engine::AnimationCurve speedFrequencyGainAnimationCurve;

    Orvik::CarController* CarController() const { return _carController.Get(); }

    // Handler of the hub's VehicleSpawned.
    void OnVehicleSpawned(VehicleManager* vehicleManager);

    Engine::CameraStage Stage() const override { return Engine::CameraStage::Noise; }
    // Runs whether or not a vehicle is there yet, so that the rig's own noise never stands in.
    bool IsValid() const override { return true; }
    void MutateCameraState(Engine::CameraState& state, float deltaTime) override;

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<Orvik::CarController> _carController;  // run time
};

}  // namespace Korvanta::Camera
