#pragma once

#include "engine/Objects/Component.h"
#include "korvanta/InRace/RaceTriggerController.h"

namespace Engine {
class Collider;
}

namespace Korvanta {

// Base of the generic trigger points, which say in the log that they acted: the same arming rule as
// the race's own trigger points.
class GenericRaceTriggerController : public Engine::Component {
public:
    static constexpr const char* CarTriggerTag = RaceTriggerController::CarTriggerTag;

    // Run-time state: the point has acted.
    bool IsTriggered = false;

    void OnTriggerEnter(Engine::Collider& other) override = 0;

protected:
    bool Arm(const Engine::Collider& other) { return RaceTriggerController::ArmOnce(IsTriggered, other); }
};

}  // namespace Korvanta
