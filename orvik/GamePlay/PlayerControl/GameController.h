#pragma once

#include <memory>

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "engine/Runtime/Routine.h"

namespace Engine {
class SceneObject;
class Transform;
}

namespace Korvanta {
class CarInstantiateHelper;
class VehicleDatabaseSO;
}

namespace Orvik {

class CarController;
class InitializePlayer;

// The base track scene's spawner of the player's vehicle: puts the chosen vehicle on the additive
// track's start point, holds it still for a moment and hands it to the scene's player.
class GameController : public Engine::Component {
public:
    static constexpr float StartHoldSeconds = 0.5f;  // scaled seconds the spawned car is held kinematic

    GameController();
    ~GameController() override;

    // The scene's controller: the first live one to register; null once it is destroyed.
    static GameController* Instance();

    // Registers this controller unless a live one is registered already.
    void AwakeInit();
    // Clears parts torn off an earlier vehicle and starts spawning the active race's vehicle (the
    // selected one when the race names none) at `startPoint`, the additive track's start point.
    void Init(Engine::Transform* startPoint);
    // A race is restarted through the scene flow, which releases slow time and shows the loading
    // popup; reloading the active scene by itself would reload the addressable base track scene,
    // which has no build index.
    void RestartScene();
    // Binds `player` (or, when none is given, the first active PlayerController of the loaded
    // scenes) to `car`; returns the component used, null when there is none.
    InitializePlayer* UpdateSelectedCar(InitializePlayer* player, CarController* car);

    void OnDisable() override;

    InitializePlayer* Player1() const { return _player1.Get(); }
    CarController* PlayerCar1() const { return _playerCar1.Get(); }

private:
    void OnVehicleAfterInstantiation(Engine::SceneObject* instance);
    Engine::Routine ReleaseStartHold(Engine::Ref<CarController> car);
    static Korvanta::VehicleDatabaseSO* VehicleToSpawn();

    // Run-time state.
    Engine::Ref<InitializePlayer> _player1;
    Engine::Ref<CarController> _playerCar1;
    Engine::Ref<Engine::Transform> _startPoint;
    std::unique_ptr<Korvanta::CarInstantiateHelper> _carInstantiateHelper;
};

}  // namespace Orvik
