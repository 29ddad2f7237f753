#pragma once

#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {
class Rigidbody;
}

namespace Orvik {

// Moves the object's rigid body back and forth between two points at a steady speed.
class MoveRB : public Engine::Component {
public:
    // Designer-set.
    Engine::Vector3 StartPosition;  // metres, local to the parent when there is one
    Engine::Vector3 EndPosition;    // metres, local to the parent when there is one
    float Speed = 10.0f;            // m/s, >= 0
    bool UseRBMovePosition = false; // move through the kinematic move, so what rests on it is carried

    // Run-time state.
    Engine::Vector3 GlobalStartPosition;  // metres, world
    Engine::Vector3 GlobalEndPosition;    // metres, world
    Engine::Vector3 TargetPosition;       // metres, world
    Engine::Ref<Engine::Rigidbody> RB;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace Orvik
