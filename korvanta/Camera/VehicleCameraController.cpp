/*
 * Turns hub events into two settings of the race camera: the animator state that plays and the
 * transform it follows and looks at. A spawn sets the state index from the vehicle's data, the
 * change-camera event steps it, and PlayState turns it into a state name. The spawned vehicle is
 * stored so that an unfollow can be undone without another spawn.
 */
#include "korvanta/Camera/VehicleCameraController.h"

#include "engine/Animation/Animator.h"
#include "engine/CameraRig/StateDrivenCamera.h"
#include "engine/Objects/Transform.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/ScriptableObjects/ActiveRaceHolderSO.h"
#include "korvanta/ScriptableObjects/VehicleDatabaseSO.h"
#include "korvanta/Vehicle/VehicleManager.h"

namespace Korvanta::Camera {

void VehicleCameraController::Init() {}

void VehicleCameraController::EnableInit() {
    EventManager::OnVehicleSpawned.Add({this, &VehicleCameraController::OnVehicleSpawned});
    EventManager::OnChangeCamera.Add({this, &VehicleCameraController::OnChangeCamera});
    EventManager::OnCameraUnfollow.Add({this, &VehicleCameraController::OnCameraUnfollow});
}

// Must mirror EnableInit: a handler added there and not removed here would stay in the hub after
// the component is destroyed.
void VehicleCameraController::DisableInit() {
    EventManager::OnVehicleSpawned.Remove({this, &VehicleCameraController::OnVehicleSpawned});
    EventManager::OnChangeCamera.Remove({this, &VehicleCameraController::OnChangeCamera});
    EventManager::OnCameraUnfollow.Remove({this, &VehicleCameraController::OnCameraUnfollow});
}

void VehicleCameraController::OnDestroy() { DisableInit(); }

void VehicleCameraController::OnVehicleSpawned(Korvanta::VehicleManager* vehicleManager) {
    ChangeCameraByVehicle();
    _vehicleManager = vehicleManager;
    SetTargets(vehicleManager ? vehicleManager->GetTransform() : nullptr);
}

void VehicleCameraController::ChangeCameraByVehicle() {
    const ReferenceManager* refs = ReferenceManager::Instance();
    const ActiveRaceHolderSO* race = refs ? refs->ActiveRaceHolder() : nullptr;
    const VehicleDatabaseSO* vehicle = race ? race->Vehicle() : nullptr;
    // The enum's number is used directly as the list index. With no race or vehicle, the previous
    // index stays and its state is played again.
    if (vehicle) _stateIndex = static_cast<int>(vehicle->CameraDistanceType());
    PlayState();
}

void VehicleCameraController::OnChangeCamera() {
    if (inRaceCameraAnimationNames.empty()) return;
    _stateIndex += 1;
    // With three names the index runs 0, 1, 2 and then 3 becomes 0. An index already past the end
    // also returns to 0.
    if (_stateIndex >= static_cast<int>(inRaceCameraAnimationNames.size())) _stateIndex = 0;
    PlayState();
}

void VehicleCameraController::OnCameraUnfollow(bool isUnfollow) {
    if (isUnfollow) {
        // Only the camera's targets are cleared; _vehicleManager keeps the vehicle for the later
        // call with false.
        SetTargets(nullptr);
        return;
    }
    Korvanta::VehicleManager* vehicle = _vehicleManager.Get();
    SetTargets(vehicle ? vehicle->GetTransform() : nullptr);
}

void VehicleCameraController::PlayState() {
    Engine::Animator* a = animator.Get();
    // An index outside the list plays nothing but stays stored, so the animator keeps its current
    // state until the next valid change.
    if (!a || _stateIndex < 0 || _stateIndex >= static_cast<int>(inRaceCameraAnimationNames.size())) return;
    a->Play(inRaceCameraAnimationNames[static_cast<size_t>(_stateIndex)]);
}

void VehicleCameraController::SetTargets(Engine::Transform* target) {
    Engine::StateDrivenCamera* camera = stateDrivenCamera.Get();
    if (!camera) return;
    camera->follow = target;
    camera->lookAt = target;
}

}  // namespace Korvanta::Camera
