/*
 * Drives one noise layer from the spawned vehicle's speed: the spawn event supplies the car, and
 * each pipeline run reads its speed, evaluates two curves and passes the results to the noise as
 * gains.
 */
#include "korvanta/Camera/CameraRigMultipleNoise.h"

#include "korvanta/Core/EventManager.h"
#include "korvanta/Vehicle/VehicleManager.h"
#include "orvik/GamePlay/CarController.h"

namespace Korvanta::Camera {

void CameraRigMultipleNoise::Awake() { EventManager::OnVehicleSpawned.Add({this, &CameraRigMultipleNoise::OnVehicleSpawned}); }

void CameraRigMultipleNoise::OnDestroy() { EventManager::OnVehicleSpawned.Remove({this, &CameraRigMultipleNoise::OnVehicleSpawned}); }

void CameraRigMultipleNoise::OnVehicleSpawned(VehicleManager* vehicleManager) {
    // A null manager clears the car, which stops the shake until the next spawn.
    _carController = vehicleManager ? vehicleManager->CarController() : nullptr;
}

void CameraRigMultipleNoise::MutateCameraState(Engine::CameraState& state, float deltaTime) {
    const Orvik::CarController* car = _carController.Get();
    if (!car) return;
    const float s = car->CurrentSpeed();
    defaultNoise.Tick(state, deltaTime, speedFrequencyGainAnimationCurve.Evaluate(s), speedAmplitudeGainAnimationCurve.Evaluate(s));
}

}  // namespace Korvanta::Camera
