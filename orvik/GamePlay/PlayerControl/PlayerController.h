#pragma once

#include <vector>

#include "engine/Core/Event.h"
#include "engine/Objects/Ref.h"
#include "orvik/GamePlay/PlayerControl/InitializePlayer.h"

namespace Orvik {

// The player: binds its per-player components to one vehicle at a time and marks that vehicle as
// the player's. A vehicle entered on foot can be left again; one given by the race spawner cannot.
class PlayerController : public InitializePlayer {
public:
    // Designer-set: bound and unbound together with this one, in list order.
    std::vector<Engine::Ref<InitializePlayer>> InitializeObjects;

    // Raised by ExitFromCar with the car that was left.
    Engine::Event<void(CarController*)> OnExitAction;

    void Start() override;
    void OnDestroy() override;

    // On success binds every component of InitializeObjects and marks the vehicle as the player's;
    // a player with no vehicle to bind is of no use, and destroys its own object.
    bool Initialize(VehicleController* vehicle) override;
    // Stops the engine of the car left behind and takes the player's mark off it.
    void Uninitialize() override;

    void EnterInCar(CarController* car);
    void ExitFromCar();

    // Run-time state: set by EnterInCar and never cleared.
    bool CanExitFromCar() const { return _canExitFromCar; }

private:
    bool _canExitFromCar = false;
};

}  // namespace Orvik
