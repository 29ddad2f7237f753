/*
 * Lets a generic trigger point act on its first car contact and refuses the later ones.
 */
#include "korvanta/InRace/GenericRaceTriggerController.h"

#include "engine/Physics/Collider.h"

namespace Korvanta {

bool GenericRaceTriggerController::Arm(const Engine::Collider& other) {
    if (IsTriggered || !other.CompareTag(CarTriggerTag)) return false;
    IsTriggered = true;
    return true;
}

}  // namespace Korvanta
