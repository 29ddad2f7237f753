#pragma once

#include <vector>

#include "engine/Core/Vector3.h"

namespace Engine {
class Collision;
}

namespace Orvik {

// What the damage model reads of one collision, taken out of the physics engine's report so that
// the model can be fed by hand (tests, tools) exactly as by the engine. Seen from the vehicle.
struct CollisionRecord {
    struct Contact {
        Engine::Vector3 point;   // metres, world space
        Engine::Vector3 normal;  // unit, world space, pointing into the vehicle's body
    };

    std::vector<Contact> contacts;     // in the engine's order
    Engine::Vector3 impulse;           // N·s, world space: the step's total impulse on the vehicle
    Engine::Vector3 relativeVelocity;  // m/s, world space: other minus the vehicle, before the solver
    bool otherHasBody = false;         // the other collider belongs to a rigid body
    bool otherIsKinematic = false;
    float otherMass = 0.0f;            // kg, meaningful only with a body

    static CollisionRecord FromCollision(const Engine::Collision& collision);
};

}  // namespace Orvik
