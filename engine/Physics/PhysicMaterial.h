#pragma once

namespace Engine {

// How two contacting surfaces combine their coefficients. When the two differ, the higher enum value
// wins (Maximum over Multiply over Minimum over Average).
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

// Surface properties of a collider (a value: assign a changed copy back to the collider).
struct PhysicMaterial {
    float dynamicFriction = 0.6f;  // coefficient (>= 0) while sliding
    float staticFriction = 0.6f;   // coefficient (>= 0) at rest; the solver uses the larger of the two
    float bounciness = 0.0f;       // restitution, 0 (no bounce) .. 1 (elastic)
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

}  // namespace Engine
