/*
 * Reports a completed finish once; RacingManager turns it into a loss if the objective was missed.
 */
#include "korvanta/InRace/RaceFinishPointController.h"

#include "korvanta/Core/EventManager.h"

namespace Korvanta {

void RaceFinishPointController::OnTriggerEnter(Engine::Collider& other) {
    if (!Arm(other)) return;
    EventManager::RaceFinish(true, RaceFinishType::Win);
}

}  // namespace Korvanta
