/*
 * Picks a vehicle, has it instantiated at the start point and binds it to the player. Init starts
 * the work, and the instantiation helper answers through a callback that places the car, holds it
 * kinematic, starts the timed release and calls UpdateSelectedCar. The start point is stored
 * before the helper is built, so the callback can read it whenever it comes. The player found for
 * one car is remembered and bound again for the next.
 */
#include "orvik/GamePlay/PlayerControl/GameController.h"

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/Rigidbody.h"
#include "korvanta/Core/CarInstantiateHelper.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/ScriptableObjects/ActiveRaceHolderSO.h"
#include "korvanta/ScriptableObjects/AllVehiclesHolderSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/Damage/DetachableObject.h"
#include "orvik/GamePlay/PlayerControl/PlayerController.h"

namespace Orvik {

namespace {

Engine::Ref<GameController> g_instance;

}  // namespace

GameController::GameController() = default;
GameController::~GameController() = default;

GameController* GameController::Instance() { return g_instance.Get(); }

void GameController::AwakeInit() {
    if (!g_instance) g_instance = this;
}

void GameController::Init(Engine::Transform* startPoint) {
    _startPoint = startPoint;
    // Only parts that came off: a vehicle standing in the track scenes keeps its attached panels.
    for (DetachableObject* part : Engine::FindObjectsOfType<DetachableObject>())
        if (part->IsDetached()) Engine::Destroy(part->GetSceneObject());
    if (!startPoint) {
        Engine::Log::Error("GameController: no start point; no vehicle is spawned");
        return;
    }
    Korvanta::VehicleDatabaseSO* vehicle = VehicleToSpawn();
    if (!vehicle) {
        Engine::Log::Error("GameController: no vehicle chosen and none in the vehicle list; nothing is spawned");
        return;
    }
    // The callback holds a reference instead of a bare this, so it does nothing if this controller
    // is destroyed before the vehicle is ready.
    Engine::Ref<GameController> self(this);
    // Kept as a member because OnDisable releases the instance through it; a further Init replaces
    // the earlier helper.
    _carInstantiateHelper = std::make_unique<Korvanta::CarInstantiateHelper>(
        *vehicle, startPoint, nullptr, [self](Engine::SceneObject* instance) {
            if (GameController* controller = self.Get()) controller->OnVehicleAfterInstantiation(instance);
        });
}

// The active race's vehicle wins. Each missing link in that chain falls through to the player's
// selection, and null comes back when the holders are absent or the list is empty.
Korvanta::VehicleDatabaseSO* GameController::VehicleToSpawn() {
    if (Korvanta::ReferenceManager* refs = Korvanta::ReferenceManager::Instance())
        if (Korvanta::ActiveRaceHolderSO* active = refs->ActiveRaceHolder())
            if (Korvanta::VehicleDatabaseSO* vehicle = active->Vehicle()) return vehicle;
    Korvanta::AllVehiclesHolderSO* all = Korvanta::AllVehiclesHolderSO::Instance();
    Korvanta::GlobalVariablesHolderSO* globals = Korvanta::GlobalVariablesHolderSO::Instance();
    if (!all || !globals || all->VehicleDatabases().empty()) return nullptr;
    return all->VehicleDatabases()[globals->SelectedVehicleId()].Get();
}

void GameController::OnVehicleAfterInstantiation(Engine::SceneObject* instance) {
    CarController* car = instance ? instance->GetComponent<CarController>() : nullptr;
    // Stored before the null check, so an instance without a CarController also clears the car of
    // an earlier spawn.
    _playerCar1 = car;
    if (!car) return;
    // Made kinematic before it is moved, so that physics forces do not push the car off the start
    // pose during the hold.
    if (Engine::Rigidbody* rb = car->RB()) rb->SetIsKinematic(true);
    if (Engine::Transform* start = _startPoint.Get())
        car->GetTransform()->SetPositionAndRotation(start->Position(), start->Rotation());
    // The release runs on its own while the player is bound at once, so binding does not wait for
    // the hold to end.
    StartRoutine(ReleaseStartHold(car));
    _player1 = UpdateSelectedCar(_player1.Get(), car);
}

Engine::Routine GameController::ReleaseStartHold(Engine::Ref<CarController> car) {
    co_await Engine::WaitForSeconds{StartHoldSeconds};
    // The car may have been destroyed during the wait, so the reference and the body are looked up
    // again here.
    if (car && car->RB()) car->RB()->SetIsKinematic(false);
}

InitializePlayer* GameController::UpdateSelectedCar(InitializePlayer* player, CarController* car) {
    if (!player) player = Engine::FindObjectOfType<PlayerController>();
    // Initialize returns false for a null car, which keeps the naming code below from touching it.
    if (player && player->Initialize(car)) {
        const std::string& name = car->GetSceneObject()->GetName();
        player->GetSceneObject()->SetName("PlayerController_" + name);
        Engine::Log::Info("Player for " + name + " is initialized");
    }
    return player;
}

void GameController::RestartScene() { Korvanta::EventManager::RestartRace(); }

void GameController::OnDisable() {
    if (_carInstantiateHelper) _carInstantiateHelper->ReleaseInstance();
}

}  // namespace Orvik
