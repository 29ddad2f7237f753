/*
 * Logs the first car contact and asks for the finish camera, the same event RacingManager raises
 * when a race ends.
 */
#include "korvanta/InRace/GenericTrackFinishCameraPointController.h"

#include "engine/Core/Log.h"
#include "korvanta/Core/EventManager.h"

namespace Korvanta {

void GenericTrackFinishCameraPointController::OnTriggerEnter(Engine::Collider& other) {
    if (!Arm(other)) return;
    Engine::Log::Info("Generic TrackFinishCameraPointController");
    EventManager::ActivateTrackFinishCamera();
}

}  // namespace Korvanta
