#pragma once

#include <string>

#include "engine/Core/Color.h"
#include "engine/Core/Vector3.h"
#include "engine/Physics/WheelFrictionCurve.h"
#include "orvik/GamePlay/CarController.h"

namespace Content {

// One axle: two wheels mirrored about the car's middle. Positions are in the car's own space
// (+Z forward, +X right, origin on the wheel centres' height at full compression).
struct AxleDescription {
    float z = 0;               // m, along the car, > 0 towards the front
    float track = 1.5f;        // m between the two wheel centres
    float radius = 0.3f;       // m
    float width = 0.2f;        // m of tyre (visual)
    float wheelMass = 18;      // kg
    bool drive = false;
    float steerPercent = 0;    // share of the car's steer angle (negative steers the other way)
    float maxBrakeTorque = 0;  // N·m per wheel at full brake
    bool handBrake = false;
    float antiRollBar = 0;     // anti-roll stiffness
    // One beam joins the two wheels (a van's or a lorry's rear axle): drawn between them, it tilts
    // as they move against each other.
    bool solidAxle = false;
};

// The air's push on the body, growing with speed up to its maximum (AerodynamicForce).
struct AerodynamicsDescription {
    Engine::Vector3 position{0, 0, 0};  // m, in the car's space: where the force acts
    float maxForwardForce = 0;          // N along the car's +Z at maxSpeed, < 0 holds it back
    float maxUpForce = 0;               // N along the car's +Y at maxSpeed, < 0 presses it down
    float maxSpeed = 100;               // m/s at which the force is full, > 0
};

// Everything that makes one vehicle of the content: the builder turns it into a template. Filled from
// the vehicle's tuning file (VehicleTuningReader); the values below only keep a fresh one defined.
struct VehicleDescription {
    std::string id;            // "hatch": the template is "Vehicle_" + id
    std::string displayName;
    Engine::Color paint;

    // Body: a hull with a cabin on it. The hull's bottom is at hullBottom in the car's space.
    Engine::Vector3 hullSize{1.7f, 0.7f, 4.0f};    // m: width, height, length
    float hullBottom = -0.05f;                      // m
    Engine::Vector3 cabinSize{1.5f, 0.6f, 2.0f};    // m
    float cabinZ = -0.2f;                           // m, cabin centre along the car
    float mass = 1200;                              // kg
    Engine::Vector3 centerOfMass{0, 0.1f, 0};       // m, in the car's space
    float drag = 0.03f;                             // 1/s of linear drag (air and rolling, lumped)
    float angularDrag = 0.1f;                       // 1/s

    // Suspension and tyres (the same on every wheel).
    float suspensionDistance = 0.2f;  // m of travel
    float spring = 30000;             // N/m
    float damper = 3500;              // N·s/m
    float suspensionTarget = 0.1f;    // share of the travel where the spring starts to push
    Engine::WheelFrictionCurve forwardFriction{0.18f, 1.0f, 0.8f, 0.85f, 1.0f};
    // 1/s: how quickly a rising brake request is reached. Anti-lock drops a locking wheel's brake to
    // nothing, so this sets how soon the wheel brakes again.
    float brakeSpeed = 15;
    Engine::WheelFrictionCurve sidewaysFriction{0.15f, 1.0f, 0.5f, 0.8f, 1.0f};
    AxleDescription front, rear;
    AerodynamicsDescription aerodynamics;

    Orvik::CarController::EngineConfig engine;
    Orvik::CarController::GearboxConfig gearbox;
    Orvik::CarController::SteerConfig steer;
};

}  // namespace Content
