/*
 * Passes one vehicle on to all the player's components and keeps its player mark in step with the
 * binding. The base class holds the vehicle, so Initialize calls it first and Uninitialize calls
 * it only after the old car has been dealt with.
 */
#include "orvik/GamePlay/PlayerControl/PlayerController.h"

#include "engine/Objects/SceneObject.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/Utils/ActionExtentions.h"

namespace Orvik {

void PlayerController::Start() { InitializePlayer::Start(); }

void PlayerController::OnDestroy() {
    // Takes only the mark off; the engine is left as it is.
    if (VehicleController* vehicle = Vehicle()) vehicle->IsPlayerVehicle = false;
}

bool PlayerController::Initialize(VehicleController* vehicle) {
    if (!InitializePlayer::Initialize(vehicle)) {
        Engine::Destroy(GetSceneObject());
        return false;
    }
    for (const auto& component : InitializeObjects)
        if (InitializePlayer* player = component.Get()) player->Initialize(vehicle);
    vehicle->IsPlayerVehicle = true;
    return true;
}

void PlayerController::Uninitialize() {
    // Car and Vehicle return null once the base has unbound, so both are used before that call.
    if (CarController* car = Car()) car->StopEngine();
    if (VehicleController* vehicle = Vehicle()) vehicle->IsPlayerVehicle = false;
    InitializePlayer::Uninitialize();
    for (const auto& component : InitializeObjects)
        if (InitializePlayer* player = component.Get()) player->Uninitialize();
}

void PlayerController::EnterInCar(CarController* car) {
    Initialize(car);
    _canExitFromCar = true;
}

void PlayerController::ExitFromCar() {
    if (!_canExitFromCar) return;
    // Read before Uninitialize clears it, so listeners still receive the car that was left.
    CarController* left = Car();
    Uninitialize();
    ActionExtentions::SafeInvoke(OnExitAction, left);
}

}  // namespace Orvik
