#pragma once

// Small scenes shared by the physics tests: flat ground, slopes, boxes and the code-built test car.

#include <algorithm>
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
#include "engine/Testing/TestCar.h"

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

using Engine::Testing::Ground;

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

// A joint's rotation taken apart as the solver limits it: twist about the joint frame's X, then
// swing 1 about its Y, then swing 2 about its Z (degrees; `m` = Rx(twist) Ry(swing1) Rz(swing2)).
inline Vector3 TwistSwingAngles(const Quaternion& m) {
    constexpr float kRadToDeg = 57.2957795f;
    const Vector3 x = m * Vector3::right(), y = m * Vector3::up(), z = m * Vector3::forward();
    const float swing1 = std::asin(std::clamp(z.x, -1.0f, 1.0f));
    const float twist = std::atan2(-z.y, z.z);
    const float swing2 = std::atan2(-y.x, x.x);
    return {twist * kRadToDeg, swing1 * kRadToDeg, swing2 * kRadToDeg};
}

// The test car, shared with the benchmarks.
using Engine::Testing::AddWheel;
using Engine::Testing::BuildCar;
using Engine::Testing::Car;
using Engine::Testing::CarSetup;

// The car's poses and a rear wheel's rpm over a scripted drive of `steps` fixed steps: drive for the
// first half, steer 20° right from a third on, brake over the last sixth.
inline std::vector<float> ScriptedDriveTrace(Engine::Testing::Harness& h, Car& car, int steps) {
    std::vector<float> trace;
    for (int i = 0; i < steps; ++i) {
        car.Motor(i < steps / 2 ? 800.0f : 0.0f);
        car.Steer(i > steps / 3 ? 20.0f : 0.0f);
        car.Brake(i > steps * 5 / 6 ? 3000.0f : 0.0f);
        h.StepFixed(1);
        const Vector3 p = car.Position();
        const Quaternion q = car.body->Rotation();
        trace.insert(trace.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w, car.wheels[2]->Rpm()});
    }
    return trace;
}

}  // namespace PhysicsTest
