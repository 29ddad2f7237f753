#pragma once

// The code-built car of the physics tests and benchmarks: a 1200 kg box body on four wheel
// colliders, and the scenery it drives on.

#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector3.h"

namespace Engine {
class BoxCollider;
class Rigidbody;
class SceneObject;
class WheelCollider;
}

namespace Engine::Testing {

// Designer-set figures of the test car.
struct CarSetup {
    float mass = 1200.0f;          // kg
    float wheelbase = 2.6f;        // m, front to rear axle
    float track = 1.6f;            // m, left to right wheel
    float radius = 0.35f;          // m
    float wheelMass = 20.0f;       // kg
    float suspension = 0.2f;       // m of travel
    float spring = 35000.0f;       // N/m per wheel
    float damper = 4500.0f;        // N·s/m per wheel
    float target = 0.5f;           // share of the travel at rest
    float wheelTop = -0.1f;        // m: height of the wheel centre at full compression, body local
    float gravity = 9.81f;         // m/s², downwards, for the rest height
};

struct Car {
    SceneObject* root = nullptr;
    Rigidbody* body = nullptr;
    WheelCollider* wheels[4] = {};  // FL, FR, RL, RR
    CarSetup setup;

    // Height of the body origin above flat ground when every spring carries its share.
    static float RestHeight(const CarSetup& s);
    Vector3 Position() const;
    float Speed() const;         // m/s
    float ForwardSpeed() const;  // m/s along the body's forward
    int GroundedWheels() const;
    void Motor(float torqueRearEach);  // N·m on each rear wheel
    void Brake(float torqueEach);      // N·m on every wheel
    void Steer(float degrees);         // front wheels, > 0 turns right
};

// A wheel of the car's setup at a body-local spot (the wheel centre at full compression).
WheelCollider* AddWheel(const Car& car, Vector3 spot, const char* name);

// Body box 4.2 x 0.8 x 1.8 m whose bottom is 0.25 m above the wheels' lowest point at full
// compression, so the body never touches flat ground while the suspension works. 100 sub-steps
// below 40 m/s, 20 above.
Car BuildCar(Vector3 position, const CarSetup& setup = {}, Quaternion rotation = {}, const char* name = "Car");

// A static box whose top face lies at y = topY (rotated about X by pitchDegrees around the origin).
BoxCollider* Ground(float topY = 0.0f, float pitchDegrees = 0.0f, Vector3 size = {400, 2, 400}, const char* name = "Ground");

}  // namespace Engine::Testing
