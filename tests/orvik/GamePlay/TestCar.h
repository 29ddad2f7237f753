#pragma once

#include <string>

#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector3.h"
#include "engine/Physics/WheelHit.h"
#include "orvik/GamePlay/Wheel.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace Orvik {
class VehicleController;
}  // namespace Orvik

namespace OrvikTesting {

// A wheel whose ground contact and spin a test sets, so one step shows one case. Unscripted it is
// the real wheel.
class ScriptedWheel : public Orvik::Wheel {
public:
    bool scripted = false;
    bool grounded = false;       // the scripted contact
    Engine::WheelHit hit;
    float rpm = 0.0f;            // rev/min, when scripted

    float RPM() const override { return scripted ? rpm : Wheel::RPM(); }
    using Wheel::AdvanceRotateAngle;

protected:
    bool ReadGroundHit(Engine::WheelHit& out) const override {
        if (!scripted) return Wheel::ReadGroundHit(out);
        if (grounded) out = hit;
        return grounded;
    }
    bool ReadGrounded() const override { return scripted ? grounded : Wheel::ReadGrounded(); }
};

// A drawn box: mesh filter and mesh renderer, under `parent` at a local position.
Engine::SceneObject* MeshBox(const std::string& name, Engine::Transform* parent, const Engine::Vector3& size,
                             const Engine::Vector3& localPosition);

// A static box of ground whose top face is at `topY`, 400 m square around the origin.
Engine::SceneObject* FlatGround(float topY = 0.0f);

// A plain 1000 kg four-wheeled car: a 1.8 x 0.6 x 4 m body box whose wheels (radius 0.35 m, 0.2 m of
// travel, front ones steering, rear ones driven and hand-braked) put it on its wheels about 0.6 m
// above the ground. Wheels in the order front left, front right, rear left, rear right; axle
// partners set for anti-roll.
struct TestCarOptions {
    float antiRollBar = 0.0f;
    float maxBrakeTorque = 1500.0f;     // N·m per wheel
    float forwardExtremumSlip = 0.4f;
    float sidewaysExtremumSlip = 0.2f;
    float maxSuspensionWheelAngle = 0.0f;  // degrees
    bool withBody = true;                  // body mesh and collider
    float suspensionDistance = 0.2f;       // metres
};
Orvik::VehicleController* TestCar(const Engine::Vector3& position, const TestCarOptions& options = {},
                                  const Engine::Quaternion& rotation = Engine::Quaternion::identity());

ScriptedWheel* WheelAt(Orvik::VehicleController& car, int index);

}  // namespace OrvikTesting
