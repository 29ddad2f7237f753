/*
 * Holds the one-shot rule: a contact with another tag leaves the flag unset, so the car can still
 * trigger the point.
 */
#include "korvanta/InRace/RaceTriggerController.h"

#include "engine/Physics/Collider.h"

namespace Korvanta {

bool RaceTriggerController::ArmOnce(bool& triggered, const Engine::Collider& other) {
    if (triggered || !other.CompareTag(CarTriggerTag)) return false;
    triggered = true;
    return true;
}

}  // namespace Korvanta
