/*
 * Turns the vehicle's first entry and first exit into a pair of booster events.
 */
#include "korvanta/InRace/BoosterAreaController.h"

#include "engine/Physics/Collider.h"
#include "korvanta/Core/EventManager.h"

namespace Korvanta {

void BoosterAreaController::OnTriggerEnter(Engine::Collider& other) {
    if (!Arm(other)) return;
    EventManager::BoosterArea(true);
}

void BoosterAreaController::OnTriggerExit(Engine::Collider& other) {
    // The exit needs its own flag: the entry has already set IsTriggered, so Arm would refuse.
    if (_isExitTriggered || !other.CompareTag(CarTriggerTag)) return;
    _isExitTriggered = true;
    EventManager::BoosterArea(false);
}

}  // namespace Korvanta
