/*
 * One file-wide reference serves the lookups, while the hub's spawn event, heard only between
 * OnEnable and OnDisable, supplies the vehicle.
 */
#include "korvanta/InRace/RacingReferenceManager.h"

#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/TrackLoadSceneManager.h"
#include "korvanta/UI/RacingUIController.h"
#include "korvanta/Vehicle/VehicleManager.h"

namespace Korvanta {

namespace {

Engine::Ref<RacingReferenceManager> g_instance;

}  // namespace

RacingReferenceManager* RacingReferenceManager::Instance() { return g_instance.Get(); }

void RacingReferenceManager::Init() {
    // A destroyed instance reads as null here, so a later manager can take the slot; a second live
    // one leaves it unchanged.
    if (!g_instance) g_instance = this;
}

void RacingReferenceManager::OnEnable() { EventManager::OnVehicleSpawned.Add({this, &RacingReferenceManager::OnVehicleSpawned}); }
void RacingReferenceManager::OnDisable() { EventManager::OnVehicleSpawned.Remove({this, &RacingReferenceManager::OnVehicleSpawned}); }

void RacingReferenceManager::OnVehicleSpawned(Korvanta::VehicleManager* vehicleManager) { _vehicleManager = vehicleManager; }

}  // namespace Korvanta
