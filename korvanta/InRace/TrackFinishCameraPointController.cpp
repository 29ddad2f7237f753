/*
 * Passes each trigger entry to Arm and ignores its result.
 */
#include "korvanta/InRace/TrackFinishCameraPointController.h"

namespace Korvanta {

void TrackFinishCameraPointController::OnTriggerEnter(Engine::Collider& other) { Arm(other); }

}  // namespace Korvanta
