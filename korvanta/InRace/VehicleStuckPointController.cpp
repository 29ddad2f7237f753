/*
 * Turns a trigger entry that Arm accepts into a VehicleIsStuck event; refused entries raise
 * nothing.
 */
#include "korvanta/InRace/VehicleStuckPointController.h"

#include "korvanta/Core/EventManager.h"

namespace Korvanta {

void VehicleStuckPointController::OnTriggerEnter(Engine::Collider& other) {
    if (!Arm(other)) return;
    EventManager::VehicleIsStuck();
}

}  // namespace Korvanta
