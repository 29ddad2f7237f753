#pragma once

#include "engine/Core/Vector3.h"
#include "engine/Objects/Ref.h"

namespace Engine {

class Collider;

// Where and how a wheel touches the ground, as of the last physics step.
struct WheelHit {
    Vector3 point;                 // metres, world: the contact on the ground
    Vector3 normal;                // unit, world: ground normal at the contact
    Vector3 forwardDir;            // unit, world: the tyre's rolling direction on the ground plane
    Vector3 sidewaysDir;           // unit, world: the tyre's right on the ground plane
    float force = 0.0f;            // N: the suspension's push along the normal (spring + damper, >= 0)
    float forwardSlip = 0.0f;      // slip ratio (spin speed - ground speed) / ground speed; > 0 driving, < 0 braking
    // Radians, unlike the engine's other angles (degrees): the sideways friction curves are authored
    // on that scale. The slip angle, > 0 when the contact slides towards sidewaysDir.
    float sidewaysSlip = 0.0f;
    Ref<Collider> collider;        // the ground collider

    Collider* GetCollider() const { return collider.Get(); }
};

}  // namespace Engine
