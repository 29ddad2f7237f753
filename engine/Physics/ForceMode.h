#pragma once

namespace Engine {

// How AddForce and friends read their vector.
enum class ForceMode {
    Force = 0,           // newtons, spread over the next step, mass-dependent
    Impulse = 1,         // newton-seconds, applied at once, mass-dependent
    VelocityChange = 2,  // m/s, applied at once, mass-independent
    Acceleration = 5,    // m/s^2, spread over the next step, mass-independent
};

// Which queries report trigger colliders. UseGlobal follows Physics::QueriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

}  // namespace Engine
