/*
 * Passes enabling and disabling on to the race camera controller and steps the camera brain by
 * hand, doing nothing where a reference is unset.
 */
#include "korvanta/Camera/RacingCameraManager.h"

#include "engine/CameraRig/CameraBrain.h"
#include "korvanta/Camera/VehicleCameraController.h"

namespace Korvanta::Camera {

void RacingCameraManager::Init() {}

void RacingCameraManager::EnableInit() {
    if (Camera::VehicleCameraController* c = vehicleCameraController.Get()) c->EnableInit();
}

void RacingCameraManager::DisableInit() {
    if (Camera::VehicleCameraController* c = vehicleCameraController.Get()) c->DisableInit();
}

void RacingCameraManager::LateInit() {
    Engine::CameraBrain* brain = cameraRigBrain.Get();
    // The mode test keeps a brain that updates itself from being advanced a second time in the
    // frame.
    if (brain && brain->Enabled() && brain->updateMethod == Engine::CameraBrain::UpdateMethod::ManualUpdate) brain->ManualUpdate();
}

}  // namespace Korvanta::Camera
