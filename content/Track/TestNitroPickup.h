#pragma once

#include "engine/Objects/Component.h"

namespace Content {

// A nitro bottle on the test track: the first car trigger that touches it collects `seconds` of
// nitro through the event hub, and the bottle is gone.
class TestNitroPickup : public Engine::Component {
public:
    void OnTriggerEnter(Engine::Collider& other) override;

    // Designer-set.
    float seconds = 2.0f;  // s of nitro handed out, >= 0

    // Run-time state.
    bool triggered = false;
};

}  // namespace Content
