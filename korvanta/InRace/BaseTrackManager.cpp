/*
 * Links a base track scene to the race through the event hub. Enabling announces the scene,
 * RacingManager answers with Init, and Init wakes the GameController. The additive scene's
 * announcement then passes the start point to that controller, and the vehicle that spawns is
 * stored, initialised and updated from here every frame.
 */
#include "korvanta/InRace/BaseTrackManager.h"

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "korvanta/Core/BaseSceneController.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/InRace/AdditiveTrackManager.h"
#include "korvanta/InRace/BaseTrackReferenceManager.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/Vehicle/VehicleManager.h"
#include "orvik/GamePlay/PlayerControl/GameController.h"

namespace Korvanta {

void BaseTrackManager::OnEnable() {
    EventManager::OnAdditiveTrackSceneLoaded += Engine::Delegate<void(AdditiveTrackManager*)>(this, &BaseTrackManager::OnAdditiveTrackSceneLoaded);
    EventManager::OnVehicleSpawned += Engine::Delegate<void(Korvanta::VehicleManager*)>(this, &BaseTrackManager::OnVehicleSpawned);
    // Raised last, because RacingManager answers with Init: both handlers above are in place
    // before the GameController is woken.
    EventManager::BaseTrackSceneLoaded(this);
}

void BaseTrackManager::OnDisable() {
    EventManager::OnAdditiveTrackSceneLoaded -= Engine::Delegate<void(AdditiveTrackManager*)>(this, &BaseTrackManager::OnAdditiveTrackSceneLoaded);
    EventManager::OnVehicleSpawned -= Engine::Delegate<void(Korvanta::VehicleManager*)>(this, &BaseTrackManager::OnVehicleSpawned);
}

void BaseTrackManager::Init() {
    BaseTrackReferenceManager* refs = baseTrackReferenceManager.Get();
    if (!refs) {
        Engine::Log::Error(GetSceneObject()->GetName() + ": BaseTrackManager has no BaseTrackReferenceManager; no vehicle will spawn");
        return;
    }
    // Runs before AwakeInit, so that code reached from there can already find this scene's holder
    // through Instance().
    refs->Init();
    if (Orvik::GameController* game = refs->GameController()) game->AwakeInit();
    if (BaseSceneController* place = refs->BaseSceneController())
        if (GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance()) globals->SetCurrentSceneBaseName(place->baseSceneName);
}

void BaseTrackManager::UpdateInit(float deltaTime) {
    if (Korvanta::VehicleManager* vehicle = _vehicleManager.Get()) vehicle->UpdateInit(deltaTime);
}

void BaseTrackManager::OnAdditiveTrackSceneLoaded(AdditiveTrackManager* additiveTrackManager) {
    BaseTrackReferenceManager* refs = baseTrackReferenceManager.Get();
    Orvik::GameController* game = refs ? refs->GameController() : nullptr;
    if (!game) {
        Engine::Log::Error(GetSceneObject()->GetName() + ": BaseTrackManager has no GameController; no vehicle will spawn");
        return;
    }
    // A missing additive manager or start point does not stop the call: the controller then gets
    // null.
    game->Init(additiveTrackManager ? additiveTrackManager->StartPoint() : nullptr);
}

void BaseTrackManager::OnVehicleSpawned(Korvanta::VehicleManager* vehicleManager) {
    // Stored before Init, so VehicleManager() already returns the new vehicle while it is being
    // set up. A null argument clears the stored one.
    _vehicleManager = vehicleManager;
    if (vehicleManager) vehicleManager->Init();
}

}  // namespace Korvanta
