#pragma once

#include "engine/Core/Color.h"
#include "engine/Objects/Component.h"

namespace Engine {
class Collider;
}

namespace Korvanta {

// Base of the track's trigger points: a component on an object with a trigger collider that reacts
// to the vehicle's trigger collider (tagged "CarTrigger") and turns the contact into an event or an
// effect on the vehicle. Most points act once: the first such contact arms them.
class RaceTriggerController : public Engine::Component {
public:
    static constexpr const char* CarTriggerTag = "CarTrigger";

    // Designer-set: the colour the point is drawn with in the editor; the game never reads it.
    Engine::Color drawColor = Engine::Color::green();

    // Run-time state: the point has acted.
    bool IsTriggered = false;

    void OnTriggerEnter(Engine::Collider& other) override = 0;

    // The arming rule of every trigger point: true, and `triggered` set, for the first contact of a
    // "CarTrigger" collider.
    static bool ArmOnce(bool& triggered, const Engine::Collider& other);

protected:
    bool Arm(const Engine::Collider& other) { return ArmOnce(IsTriggered, other); }
};

}  // namespace Korvanta
