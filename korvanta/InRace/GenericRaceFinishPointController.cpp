/*
 * Logs and reports a completed finish on the first car contact; RacingManager decides whether it
 * is a win.
 */
#include "korvanta/InRace/GenericRaceFinishPointController.h"

#include "engine/Core/Log.h"
#include "korvanta/Core/EventManager.h"

namespace Korvanta {

void GenericRaceFinishPointController::OnTriggerEnter(Engine::Collider& other) {
    if (!Arm(other)) return;
    Engine::Log::Info("Generic RaceFinishPointController");
    EventManager::RaceFinish(true, RaceFinishType::Win);
}

}  // namespace Korvanta
