#pragma once

#include <memory>

#include "engine/Objects/Component.h"

namespace Engine {

class InputAction;

// Feeds the orbit aim on its object from a two-axis input action (a drag or a stick) every frame:
// the action's x drives the horizontal axis's input, its y the vertical one's. Without an action, or
// once the action's asset is gone or the action disabled, both inputs rest at 0.
class OrbitInputProvider : public Component {
public:
    // Designer-set.
    float horizontalGain = 1.0f;  // horizontal input per unit of the action's x (negative inverts)
    float verticalGain = 1.0f;    // vertical input per unit of the action's y

    void SetAction(InputAction* action);
    // Null when none is set or its asset is gone.
    InputAction* Action() const;

    void Update() override;

private:
    // Run time: the action with its asset's liveness, so it is never read once freed.
    InputAction* _action = nullptr;
    std::shared_ptr<bool> _actionAlive;
};

}  // namespace Engine
