/*
 * Logs and reports the objective on the first car contact, which sets the flag RacingManager needs
 * for a win.
 */
#include "korvanta/InRace/GenericRaceObjectivePointController.h"

#include "engine/Core/Log.h"
#include "korvanta/Core/EventManager.h"

namespace Korvanta {

void GenericRaceObjectivePointController::OnTriggerEnter(Engine::Collider& other) {
    if (!Arm(other)) return;
    Engine::Log::Info("Generic RaceObjectivePointController");
    EventManager::RaceObjectiveCompleted();
}

}  // namespace Korvanta
