#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Orvik {

class CarController;
class GameController;
class VehicleController;

// Base of the components that belong to one player and serve one vehicle at a time (the player's
// input, the chase camera, the speed display and the player controller that binds them together).
class InitializePlayer : public Engine::Component {
public:
    // Designer-set: a vehicle to bind when the component starts, for scenes without the spawner.
    Engine::Ref<VehicleController> TargetVehicle;

    void Start() override;

    // Unbinds first when bound; false (with an error line) when there is no vehicle.
    virtual bool Initialize(VehicleController* vehicle);
    virtual void Uninitialize();

    VehicleController* Vehicle() const { return _vehicle.Get(); }
    CarController* Car() const { return _car.Get(); }  // the bound vehicle when it is a car
    bool IsInitialized() const { return _isInitialized; }
    Orvik::GameController* GameController() const;

private:
    // Run-time state.
    Engine::Ref<VehicleController> _vehicle;
    Engine::Ref<CarController> _car;
    bool _isInitialized = false;
};

}  // namespace Orvik
