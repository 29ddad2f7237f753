#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Orvik {

class VehicleController;

// Pushes a vehicle with a force that grows with its speed: downforce by default, or thrust.
class AerodynamicForce : public Engine::Component {
public:
    // Designer-set.
    float MaxForvardForce = 0.0f;   // N along the object's forward at MaxSpeed
    float MaxUpForce = -1000.0f;    // N along the object's up at MaxSpeed, negative presses down
    float MaxSpeed = 100.0f;        // m/s at which the force is full; > 0

    // Run-time state.
    Engine::Ref<VehicleController> Vehicle;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace Orvik
