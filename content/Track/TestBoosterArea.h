#pragma once

#include "engine/Objects/Component.h"

namespace Content {

// A booster strip on the test track: tells the vehicle's driver through the event hub when a car's
// trigger enters or leaves it, as the race tracks' booster areas do.
class TestBoosterArea : public Engine::Component {
public:
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
};

}  // namespace Content
