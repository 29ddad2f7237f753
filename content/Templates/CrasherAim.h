#pragma once

#include "engine/Objects/Component.h"

namespace Content {

// On a crasher's root: when it is made, it moves along the ground to put its origin under the
// shown vehicle's driver (or its middle, without a driver's point), so that every crasher hits
// the cabin whatever the vehicle's length and wherever its cabin sits.
class CrasherAim : public Engine::Component {
public:
    void Awake() override;
};

}  // namespace Content
