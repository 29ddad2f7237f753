#pragma once

#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {
class Rigidbody;
}

namespace Orvik {

// Turns the object's rigid body steadily, or back and forth between two rotations when restricted.
class RotateRB : public Engine::Component {
public:
    // Designer-set.
    Engine::Vector3 RotateVelocity;  // degrees per second about the local axes
    // Reverses whenever the body is within 1 degree of either bound. It starts on its first bound, so
    // it reverses on its first step: give it a velocity pointing away from the target and a step of
    // more than 1 degree, or it stays trembling on the first bound.
    bool RotateRestricted = false;
    Engine::Quaternion FirstRotation = Engine::Quaternion::identity();   // world, also the start pose
    Engine::Quaternion TargetRotation = Engine::Quaternion::identity();  // world, the other bound

    // Run-time state.
    Engine::Ref<Engine::Rigidbody> RB;
    Engine::Quaternion deltaRotation = Engine::Quaternion::identity();  // turn of the last step

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace Orvik
