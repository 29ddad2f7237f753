/*
 * Holds the link between a player component and its vehicle, which derived classes extend by
 * overriding Initialize and Uninitialize and calling these versions.
 */
#include "orvik/GamePlay/PlayerControl/InitializePlayer.h"

#include "engine/Core/Log.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/PlayerControl/GameController.h"

namespace Orvik {

void InitializePlayer::Start() {
    if (TargetVehicle && !_isInitialized) Initialize(TargetVehicle.Get());
}

bool InitializePlayer::Initialize(VehicleController* vehicle) {
    // The call is virtual, so a derived class can still reach the old vehicle while it cleans up.
    if (_isInitialized) Uninitialize();
    _vehicle = vehicle;
    // Null for a vehicle that is not a car, which still counts as initialized.
    _car = dynamic_cast<CarController*>(vehicle);
    _isInitialized = vehicle != nullptr;
    if (!_isInitialized) Engine::Log::Error("Error initialize player: Car is null");
    return _isInitialized;
}

void InitializePlayer::Uninitialize() {
    _vehicle = nullptr;
    _car = nullptr;
    _isInitialized = false;
}

GameController* InitializePlayer::GameController() const { return GameController::Instance(); }

}  // namespace Orvik
