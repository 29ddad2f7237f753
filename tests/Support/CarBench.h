#pragma once

// A car on a test bench: a floating body (no gravity, nothing to touch) with four wheels whose
// speed and slip the test sets, and a driver whose pedals the test sets. The car controller runs
// its real steps on them.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/WheelCollider.h"
#include "engine/Testing/Harness.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/ICarControl.h"
#include "orvik/GamePlay/Wheel.h"

namespace CarBenchTest {

using Engine::Vector3;

constexpr float kDt = 0.02f;  // s

// A wheel whose rpm, ground contact and forward slip come from the test.
class ScriptedWheel : public Orvik::Wheel {
public:
    float rpm = 0;              // rev/min
    bool grounded = true;
    float forwardSlipNormalized = 0;  // the slip the tyre reports, as a share of the extremum slip
    Vector3 groundNormal = Vector3::up();  // unit, world: the ground's surface under the tyre

    float RPM() const override { return rpm; }

protected:
    bool ReadGroundHit(Engine::WheelHit& hit) const override {
        if (!grounded) return false;
        hit = {};
        hit.normal = groundNormal;
        hit.forwardSlip = forwardSlipNormalized * WheelCollider->ForwardFriction().extremumSlip;
        return true;
    }
    bool ReadGrounded() const override { return grounded; }
};

class Pedals : public Engine::Component, public Orvik::ICarControl {
public:
    float acceleration = 0, brake = 0, horizontal = 0;
    bool handBrake = false, boost = false, boosterArea = false;

    float Acceleration() const override { return acceleration; }
    float BrakeReverse() const override { return brake; }
    float Horizontal() const override { return horizontal; }
    float Pitch() const override { return 0; }
    bool HandBrake() const override { return handBrake; }
    bool Boost() const override { return boost; }
    bool BoosterArea() const override { return boosterArea; }
};

// Gearbox 3.0 / 2.0 / 1.0 with final drive 4 and reverse 3: ratios -12, 0, 12, 8, 4 by gear + 1.
// Front wheels steer, rear wheels drive; every wheel brakes with 1000 N·m, the rear ones also by hand.
struct BenchSetup {
    bool engineOn = true;
    bool automatic = true;
    bool withDriver = true;
    int driveWheels = 2;
};

class Bench {
public:
    explicit Bench(const BenchSetup& setup = {}, const std::function<void(Orvik::CarController&)>& configure = {}) {
        Content::RegisterAll();
        root = Engine::SceneObject::Create("Bench Car");
        root->SetActive(false);  // configured before it wakes, as a template would be
        root->GetTransform()->SetPosition({0, 50, 0});
        body = root->AddComponent<Engine::Rigidbody>();
        body->SetMass(1000);
        body->SetUseGravity(false);
        body->SetAngularDrag(0);
        const char* names[4] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
        for (int i = 0; i < 4; ++i) {
            auto* o = Engine::SceneObject::Create(names[i], root->GetTransform());
            o->GetTransform()->SetLocalPosition({i % 2 ? 0.8f : -0.8f, 0, i < 2 ? 1.3f : -1.3f});
            o->AddComponent<Engine::WheelCollider>();
            wheels[i] = o->AddComponent<ScriptedWheel>();
            wheels[i]->SteerPercent = i < 2 ? 1.0f : 0.0f;
            wheels[i]->DriveWheel = setup.driveWheels == 4 || (setup.driveWheels == 2 && i >= 2);
            wheels[i]->MaxBrakeTorque = 1000;
            wheels[i]->HandBrakeWheel = i >= 2;
            wheels[i]->BrakeSpeed = 1000;  // brake torque at once, so the bench shows the request
        }
        if (setup.withDriver) pedals = root->AddComponent<Pedals>();
        car = root->AddComponent<Orvik::CarController>();
        for (auto* w : wheels) car->Wheels.emplace_back(w);
        car->StartEngineInAwake = setup.engineOn;
        car->Engine.MotorTorqueFromRpmCurve = Engine::AnimationCurve::Constant(0, 10, 1);
        car->Gearbox.GearsRatio = {3, 2, 1};
        car->Gearbox.MainRatio = 4;
        car->Gearbox.ReversGearRatio = 3;
        car->Gearbox.AutomaticGearBox = setup.automatic;
        car->Steer.SteerLimitCurve = Engine::AnimationCurve::Constant(0, 100, 1);
        car->Steer.SteerChangeSpeedToVelocity = Engine::AnimationCurve::Constant(0, 180, 100);
        car->Steer.SteerChangeSpeedFromVelocity = Engine::AnimationCurve::Constant(0, 180, 50);
        if (configure) configure(*car);
        root->SetActive(true);
    }

    void Steps(int n = 1) { harness.StepFixed(n); }
    void Seconds(float s) { harness.StepFixed(static_cast<int>(s / kDt + 0.5f)); }
    void AllWheels(float rpm, float slip = 0, bool grounded = true) {
        for (auto* w : wheels) {
            w->rpm = rpm;
            w->forwardSlipNormalized = slip;
            w->grounded = grounded;
        }
    }
    // Forward speed of the floating body (m/s), as the car reads it.
    void SetSpeed(float metresPerSecond) { body->SetVelocity({0, 0, metresPerSecond}); }
    float MotorTorque(int wheel) const { return wheels[wheel]->WheelCollider->MotorTorque(); }

    Engine::Testing::Harness harness;
    Engine::SceneObject* root = nullptr;
    Engine::Rigidbody* body = nullptr;
    ScriptedWheel* wheels[4] = {};
    Pedals* pedals = nullptr;
    Orvik::CarController* car = nullptr;
};

}  // namespace CarBenchTest
