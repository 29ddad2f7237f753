#include "korvanta/InRace/RaceTriggerController.h"

#include "engine/Physics/Collider.h"

namespace Korvanta {

bool RaceTriggerController::Arm(const Engine::Collider& other) {
    if (IsTriggered || !other.CompareTag(CarTriggerTag)) return false;
    IsTriggered = true;
    return true;
}

}  // namespace Korvanta
