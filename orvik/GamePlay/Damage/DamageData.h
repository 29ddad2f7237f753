#pragma once

#include "engine/Core/Vector3.h"

namespace Orvik {

// One damage event: where a hit landed and how hard. Built from a collision contact by the damage
// controller, or by hand for an explosion.
struct DamageData {
    Engine::Vector3 DamagePoint;    // metres, world space
    Engine::Vector3 DamageForce;    // m/s (a relative velocity) or scaled N·s; world space, pointing into the vehicle
    Engine::Vector3 SurfaceNormal;  // unit, world space, pointing into the vehicle's body
    float MassFactor = 1.0f;        // 0..1, softens hits by much lighter bodies
    float DamageMultiplier = 1.0f;  // 0..1, share of the collision's part damage this contact carries
};

}  // namespace Orvik
