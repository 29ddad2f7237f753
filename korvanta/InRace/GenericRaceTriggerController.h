#pragma once

#include "engine/Objects/Component.h"

namespace Engine {
class Collider;
}

namespace Korvanta {

// Base of the generic trigger points, which say in the log that they acted: the same arming rule as
// the race's own trigger points.
class GenericRaceTriggerController : public Engine::Component {
public:
    static constexpr const char* CarTriggerTag = "CarTrigger";

    // Run-time state: the point has acted.
    bool IsTriggered = false;

    void OnTriggerEnter(Engine::Collider& other) override = 0;

protected:
    // The arming rule: true (and armed) for the first contact of a "CarTrigger" collider.
    bool Arm(const Engine::Collider& other);
};

}  // namespace Korvanta
