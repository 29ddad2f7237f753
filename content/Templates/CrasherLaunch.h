#pragma once

#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"

namespace Content {

// Sends a crasher's body off when it first moves: a van at speed, a ball thrown, a barrel rolling.
class CrasherLaunch : public Engine::Component {
public:
    // Designer-set.
    Engine::Vector3 velocity;         // m/s, world
    Engine::Vector3 angularVelocity;  // rad/s, world, right-hand turn about the vector

    void Start() override;
};

}  // namespace Content
