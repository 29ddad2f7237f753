/*
 * Runs the showroom's crash loop as a chain of short routines handed on through StartLoopStep,
 * which keeps a single one alive. CrashStep makes a crasher and starts RepairStep; that restores
 * the car, and the hub's repaired event, not a direct call, leads through OnVehicleRepaired to
 * ResetStep, which starts CrashStep again. Init has to run first, because it supplies the garage,
 * the stand's position and the hub subscriptions.
 */
#include "korvanta/Core/GarageCrashManager.h"

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/Rigidbody.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/GarageManager.h"
#include "korvanta/ScriptableObjects/AllVehiclesHolderSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/Vehicle/VehicleManager.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/Damage/DetachableObject.h"
#include "orvik/GamePlay/Damage/VehicleDamageController.h"

namespace Korvanta {

namespace {

VehicleDatabaseSO* SelectedVehicle() {
    AllVehiclesHolderSO* all = AllVehiclesHolderSO::Instance();
    GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance();
    if (!all || !globals || all->VehicleDatabases().empty()) return nullptr;
    return all->VehicleDatabases()[globals->SelectedVehicleId()].Get();
}

}  // namespace

void GarageCrashManager::Init(GarageManager* garageManager) {
    _garageManager = garageManager;
    if (!garageManager) return;
    _spawnPosition = garageManager->SpawnPosition();
    // The order matters: the position is already stored for a crash step started below, and the
    // handlers are in place before a vehicle asked for below can arrive.
    Subscribe();
    VehicleDatabaseSO* selected = SelectedVehicle();
    // The vehicle on its way starts the loop itself when it arrives.
    if (garageManager->IsVehicleInFlight()) return;
    if (Engine::SceneObject* shown = garageManager->InstantiatedVehicle()) {
        OnVehicleSpawned(shown->GetComponent<VehicleManager>());
    } else if (selected) {
        garageManager->SpawnVehicle(selected);
    } else {
        Engine::Log::Error("GarageCrashManager: the vehicle list is empty; nothing is shown");
    }
}

void GarageCrashManager::Subscribe() {
    // Init can run again while still subscribed, and the flag keeps the handlers from being added
    // twice.
    if (_subscribed) return;
    _subscribed = true;
    EventManager::OnVehicleSpawned.Add({this, &GarageCrashManager::OnVehicleSpawned});
    EventManager::OnVehicleRepaired.Add({this, &GarageCrashManager::OnVehicleRepaired});
}

void GarageCrashManager::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    EventManager::OnVehicleSpawned.Remove({this, &GarageCrashManager::OnVehicleSpawned});
    EventManager::OnVehicleRepaired.Remove({this, &GarageCrashManager::OnVehicleRepaired});
}

void GarageCrashManager::OnDisable() {
    StopAllRoutines();
    DestroyCrasher();
    // Parts that came off lie loose in the scene; the list lives on the vehicle about to go.
    std::vector<Engine::Ref<Orvik::DetachableObject>> parts;
    if (VehicleManager* vehicle = _vehicleManager.Get()) parts = vehicle->DetachableObjects();
    // Either component may be disabled first, since a second ReleaseVehicle finds no helper and
    // returns.
    if (GarageManager* garage = _garageManager.Get()) garage->ReleaseVehicle();
    for (const auto& part : parts)
        if (Orvik::DetachableObject* p = part.Get()) Engine::Destroy(p->GetSceneObject());
    _vehicleManager = nullptr;
    Unsubscribe();
}

void GarageCrashManager::OnVehicleSpawned(VehicleManager* vehicleManager) {
    if (!vehicleManager) return;
    _vehicleManager = vehicleManager;
    // A repair in the showroom is instant, so the car is whole again when it goes back on the stand.
    if (Orvik::VehicleDamageController* damage = vehicleManager->VehicleDamageController()) damage->SmoothMeshRestore = false;
    // Init calls this directly too, so the component may be disabled; the vehicle is then
    // remembered but no step starts.
    if (!IsActiveAndEnabled()) return;
    StartLoopStep(CrashStep(0.0f));
}

// A repair from elsewhere lands here as well and replaces the waiting step. If it comes 4 seconds
// into a crash, the car is reset at the end of the frame and the next crasher comes about 3
// seconds later, at 7 seconds instead of 13.
void GarageCrashManager::OnVehicleRepaired() {
    VehicleManager* vehicle = _vehicleManager.Get();
    Orvik::CarController* car = vehicle ? vehicle->CarController() : nullptr;
    if (!car) return;
    if (Engine::Rigidbody* rb = car->RB()) rb->Sleep();
    car->ResetVelocity();
    StartLoopStep(ResetStep());
}

void GarageCrashManager::StartLoopStep(Engine::Routine step) {
    // A step that starts the next one stops itself here; it ends when it returns.
    if (_loopStep.IsRunning()) StopRoutine(_loopStep);
    // The calling step may just have been stopped, so a step must do nothing more after handing
    // over.
    _loopStep = StartRoutine(std::move(step));
}

void GarageCrashManager::DestroyCrasher() {
    if (Engine::SceneObject* crasher = _instantiatedCrasher.Get()) Engine::Destroy(crasher);
    _instantiatedCrasher = nullptr;
}

Engine::Routine GarageCrashManager::CrashStep(float delaySeconds) {
    co_await Engine::WaitForSeconds{delaySeconds};
    // An empty list ends the loop here, before Range would be given an empty interval.
    if (crashers.empty()) {
        Engine::Log::Error(GetSceneObject()->GetName() + ": GarageCrashManager has no crashers");
        co_return;
    }
    // Needs an exclusive upper bound: three crashers must give 0, 1 or 2.
    _index = Engine::Random::Range(0, static_cast<int>(crashers.size()));
    DestroyCrasher();  // one left by a repair from elsewhere
    _instantiatedCrasher = Engine::Instantiate(crashers[static_cast<size_t>(_index)], _spawnPosition, Engine::Quaternion::identity());
    StartLoopStep(RepairStep());
}

Engine::Routine GarageCrashManager::RepairStep() {
    co_await Engine::WaitForSeconds{CrashSeconds};
    DestroyCrasher();
    // With the vehicle gone nothing is restored, no repair event follows, and the loop rests until
    // another vehicle arrives.
    VehicleManager* vehicle = _vehicleManager.Get();
    // Restoring raises VehicleRepaired, whose handler goes on with the loop.
    if (Orvik::CarController* car = vehicle ? vehicle->CarController() : nullptr) car->RestoreVehicle();
}

Engine::Routine GarageCrashManager::ResetStep() {
    co_await Engine::WaitForEndOfFrame{};
    // Fetched after the wait, because the vehicle may have been destroyed in the meantime.
    VehicleManager* vehicle = _vehicleManager.Get();
    Orvik::CarController* car = vehicle ? vehicle->CarController() : nullptr;
    if (!car) co_return;
    if (Engine::Rigidbody* rb = car->RB()) rb->Sleep();
    car->ResetPosition(_spawnPosition);
    StartLoopStep(CrashStep(OnStandSeconds));
}

}  // namespace Korvanta
