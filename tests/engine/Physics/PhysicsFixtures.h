#pragma once

// Small scenes shared by the physics tests: flat ground, slopes, boxes and a code-built car.

#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <vector>

#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector3.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/WheelCollider.h"
#include "engine/Runtime/Time.h"
#include "engine/Testing/Harness.h"

namespace PhysicsTest {

// Keeps a scenario's measured figure next to the one worked out from physics in the test report
// (--gtest_output=xml), where the tuning of the model can be followed over time.
inline void Figure(const std::string& name, float measured, float expected) {
    ::testing::Test::RecordProperty(name, std::to_string(measured) + " (expected " + std::to_string(expected) + ")");
}

using Engine::Quaternion;
using Engine::Vector3;

constexpr float kG = 9.81f;    // m/s^2
constexpr float kDt = 0.02f;   // s

// A static box whose top face lies at y = topY (rotated about X by pitchDegrees around the origin).
inline Engine::BoxCollider* Ground(float topY = 0.0f, float pitchDegrees = 0.0f, Vector3 size = {400, 2, 400},
                                   const char* name = "Ground") {
    auto* o = Engine::SceneObject::Create(name);
    Quaternion q = Quaternion::Euler(pitchDegrees, 0, 0);
    o->GetTransform()->SetRotation(q);
    o->GetTransform()->SetPosition(q * Vector3{0, topY - size.y * 0.5f, 0});
    auto* box = o->AddComponent<Engine::BoxCollider>();
    box->SetSize(size);
    return box;
}

inline Engine::Rigidbody* DynamicBox(Vector3 position, Vector3 size = {1, 1, 1}, float mass = 1.0f,
                                     const char* name = "Box", Quaternion rotation = {}) {
    auto* o = Engine::SceneObject::Create(name);
    o->GetTransform()->SetPositionAndRotation(position, rotation);
    auto* box = o->AddComponent<Engine::BoxCollider>();
    box->SetSize(size);
    auto* rb = o->AddComponent<Engine::Rigidbody>();
    rb->SetMass(mass);
    return rb;
}

// The test car: a 1200 kg box body on four wheel colliders.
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
};

struct Car {
    Engine::SceneObject* root = nullptr;
    Engine::Rigidbody* body = nullptr;
    Engine::WheelCollider* wheels[4] = {};  // FL, FR, RL, RR
    CarSetup setup;

    // Height of the body origin above flat ground when every spring carries its share.
    static float RestHeight(const CarSetup& s) {
        float share = s.mass * kG / 4.0f;
        float compression = s.target * s.suspension + share / s.spring;
        float x = s.suspension - compression;  // top to centre
        return s.radius + x - s.wheelTop;
    }
    Vector3 Position() const { return body->Position(); }
    float Speed() const { return body->Velocity().Magnitude(); }
    float ForwardSpeed() const { return Vector3::Dot(body->Velocity(), root->GetTransform()->Forward()); }
    void Motor(float torqueRearEach) {
        wheels[2]->SetMotorTorque(torqueRearEach);
        wheels[3]->SetMotorTorque(torqueRearEach);
    }
    void Brake(float torqueEach) {
        for (auto* w : wheels) w->SetBrakeTorque(torqueEach);
    }
    void Steer(float degrees) {
        wheels[0]->SetSteerAngle(degrees);
        wheels[1]->SetSteerAngle(degrees);
    }
};

// A wheel of the car's setup at a body-local spot (the wheel centre at full compression).
inline Engine::WheelCollider* AddWheel(const Car& car, Vector3 spot, const char* name) {
    auto* w = Engine::SceneObject::Create(name, car.root->GetTransform());
    w->GetTransform()->SetLocalPosition(spot);
    auto* wc = w->AddComponent<Engine::WheelCollider>();
    wc->SetRadius(car.setup.radius);
    wc->SetMass(car.setup.wheelMass);
    wc->SetSuspensionDistance(car.setup.suspension);
    wc->SetSuspensionSpring({car.setup.spring, car.setup.damper, car.setup.target});
    return wc;
}

// Body box 4.2 x 0.8 x 1.8 m whose bottom is 0.25 m above the wheels' lowest point at full
// compression, so the body never touches flat ground while the suspension works.
inline Car BuildCar(Vector3 position, const CarSetup& setup = {}, Quaternion rotation = {}, const char* name = "Car") {
    Car car;
    car.setup = setup;
    car.root = Engine::SceneObject::Create(name);
    car.root->GetTransform()->SetPositionAndRotation(position, rotation);
    auto* box = car.root->AddComponent<Engine::BoxCollider>();
    const float bottom = setup.wheelTop - setup.radius + 0.25f;
    box->SetSize({1.8f, 0.8f, 4.2f});
    box->SetCenter({0, bottom + 0.4f, 0});
    car.body = car.root->AddComponent<Engine::Rigidbody>();
    car.body->SetMass(setup.mass);
    car.body->SetCenterOfMass({0, 0, 0});
    const float zf = setup.wheelbase * 0.5f, zr = -setup.wheelbase * 0.5f, xl = -setup.track * 0.5f, xr = setup.track * 0.5f;
    const Vector3 spots[4] = {{xl, setup.wheelTop, zf}, {xr, setup.wheelTop, zf}, {xl, setup.wheelTop, zr}, {xr, setup.wheelTop, zr}};
    const char* names[4] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
    for (int i = 0; i < 4; ++i) car.wheels[i] = AddWheel(car, spots[i], names[i]);
    car.wheels[0]->ConfigureVehicleSubsteps(40.0f, 100, 20);
    return car;
}

}  // namespace PhysicsTest
