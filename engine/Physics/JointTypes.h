#pragma once

#include <limits>

namespace Engine {

// Value records of joint and suspension settings (assign a changed copy back).

// A spring towards a target. For a hinge the target is an angle; for a wheel's suspension it is the
// share of the suspension travel at rest.
struct JointSpring {
    float spring = 0.0f;          // N/m (suspension) or N·m/rad (hinge), >= 0
    float damper = 0.0f;          // N·s/m (suspension) or N·m·s/rad (hinge), >= 0
    float targetPosition = 0.0f;  // degrees (hinge), or 0..1 of the travel from fully extended (suspension)
};

struct JointLimits {
    float min = 0.0f;                // degrees
    float max = 0.0f;                // degrees
    float bounciness = 0.0f;         // 0..1, share of the approach speed given back at a stop
    float bounceMinVelocity = 0.2f;  // rad/s; slower approaches do not bounce
    float contactDistance = 0.0f;    // degrees
};

struct JointMotor {
    float targetVelocity = 0.0f;  // degrees per second about the hinge axis
    float force = 0.0f;           // N·m, the most torque the motor uses
    bool freeSpin = false;        // the motor only drives, never brakes
};

enum class ConfigurableJointMotion { Locked = 0, Limited = 1, Free = 2 };

struct SoftJointLimit {
    float limit = 0.0f;            // metres (linear) or degrees (angular)
    float bounciness = 0.0f;       // 0..1
    float contactDistance = 0.0f;  // metres or degrees
};

// Softens a limit: with spring 0 the limit is hard.
struct SoftJointLimitSpring {
    float spring = 0.0f;  // N/m or N·m/rad
    float damper = 0.0f;  // N·s/m or N·m·s/rad
};

struct JointDrive {
    float positionSpring = 0.0f;                                     // N/m or N·m/rad
    float positionDamper = 0.0f;                                     // N·s/m or N·m·s/rad
    float maximumForce = std::numeric_limits<float>::infinity();     // N or N·m
};

}  // namespace Engine
