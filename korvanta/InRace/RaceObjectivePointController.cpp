/*
 * Reports the objective on the first car contact, so that a later finish can be won.
 */
#include "korvanta/InRace/RaceObjectivePointController.h"

#include "korvanta/Core/EventManager.h"

namespace Korvanta {

void RaceObjectivePointController::OnTriggerEnter(Engine::Collider& other) {
    if (!Arm(other)) return;
    EventManager::RaceObjectiveCompleted();
}

}  // namespace Korvanta
