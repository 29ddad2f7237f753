/*
 * Reports the vehicle entering and leaving a zone in matched pairs, using IsTriggered as "the
 * vehicle is inside".
 */
#include "korvanta/InRace/RaceGameOverPointController.h"

#include "engine/Physics/Collider.h"
#include "korvanta/Core/EventManager.h"

namespace Korvanta {

void RaceGameOverPointController::OnTriggerEnter(Engine::Collider& other) {
    if (!Arm(other)) return;
    EventManager::OutOfBoundaries(id, true, waitTime);
}

void RaceGameOverPointController::OnTriggerExit(Engine::Collider& other) {
    // An exit with no counted entry is ignored, so listeners never get false without an earlier
    // true.
    if (!IsTriggered || !other.CompareTag(CarTriggerTag)) return;
    IsTriggered = false;
    EventManager::OutOfBoundaries(id, false, waitTime);
}

}  // namespace Korvanta
