#pragma once

#include "engine/Core/Vector3.h"

namespace Orvik {

// One hinge a detachable panel can hang on once it comes loose (all designer-set).
struct PartJoint {
    Engine::Vector3 hingeAnchor;          // metres, part-local
    Engine::Vector3 hingeAxis;            // part-local direction
    bool useLimits = false;
    float minLimit = 0.0f;                // degrees
    float maxLimit = 0.0f;                // degrees
    float bounciness = 0.0f;              // 0..1
    bool useSpring = false;
    float springTargetPosition = 0.0f;    // degrees
    float springForce = 0.0f;             // N·m/rad
    float springDamper = 0.0f;            // N·m·s/rad
    bool UseDetachSpeed = false;          // the spring follows the vehicle's speed and speed can tear the part off
    float springTargetPositionMaxSpeed = 0.0f;  // degrees, target while driving in carDirection
    float springForceMaxSpeed = 0.0f;     // N·m/rad at maxDetachSpeed
    float maxDetachSpeed = 0.0f;          // m/s
    int carDirection = 0;                 // 1 forward, -1 backward, 0 either
    float DetachTime = 0.0f;              // s above maxDetachSpeed before the part tears off
};

}  // namespace Orvik
