#pragma once

// A floating car (no gravity, nothing under it) seen by a camera, whose wheels report the ground
// contact the test sets and whose engine the test sets by hand, with a ground table of two grounds:
// asphalt (the default) and sand.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioListener.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/PhysicMaterial.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/WheelCollider.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/PrimitiveMeshes.h"
#include "engine/Testing/Harness.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/GroundDetection/GroundDetection.h"
#include "orvik/GamePlay/GroundDetection/ObjectGroundEntity.h"
#include "orvik/GamePlay/Wheel.h"

namespace SensesTest {

using Engine::SceneObject;
using Engine::Vector3;

constexpr float kForwardExtremum = 0.2f;  // slip ratio at peak grip of the rig's tyres
constexpr float kForwardAsymptote = 0.8f; // slip ratio beyond which a tyre counts as slipping
constexpr float kSuspension = 0.2f;       // metres of travel
constexpr float kRadius = 0.35f;          // metres

// A wheel whose ground contact comes from the test; the real wheel reads it every physics step.
class ScriptedWheel : public Orvik::Wheel {
public:
    bool grounded = true;
    Engine::WheelHit hit;
    float rpm = 0.0f;  // rev/min

    float RPM() const override { return rpm; }

protected:
    bool ReadGroundHit(Engine::WheelHit& out) const override {
        if (grounded) out = hit;
        return grounded;
    }
    bool ReadGrounded() const override { return grounded; }
};

// A car whose engine, gearbox and pedals the test sets: its physics step only measures the body.
class HandCar : public Orvik::CarController {
public:
    void FixedUpdate() override { VehicleController::FixedUpdate(); }
};

// A loopable constant tone, so that loudness is easy to read back.
inline std::shared_ptr<Engine::AudioClip> Tone(const std::string& name, float seconds = 1.0f) {
    return Engine::AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 48000), 0.25f), 48000);
}

// A looping source on its own child of `parent`.
inline Engine::AudioSource* Loop(SceneObject& parent, const char* name, std::shared_ptr<Engine::AudioClip> clip = nullptr) {
    auto* s = SceneObject::Create(name, parent.GetTransform())->AddComponent<Engine::AudioSource>();
    s->clip = std::move(clip);
    s->loop = true;
    return s;
}

struct Rig {
    Engine::Testing::Harness harness;
    SceneObject* root = nullptr;
    Engine::Rigidbody* body = nullptr;
    HandCar* car = nullptr;
    std::vector<ScriptedWheel*> wheels;
    Engine::Camera* camera = nullptr;
    std::shared_ptr<Orvik::GroundConfig> asphalt, sand;
    Engine::Collider* sandGround = nullptr;  // a hit on it is a hit on sand

    // `fill` adds the components under test to the (still inactive) root before the car wakes.
    template <class Fill>
    explicit Rig(Fill&& fill) {
        Content::RegisterAll();
        MakeGrounds();
        auto* eyes = SceneObject::Create("Camera");
        eyes->GetTransform()->SetPosition({0, 3, -12});
        camera = eyes->AddComponent<Engine::Camera>();
        eyes->AddComponent<Engine::AudioListener>();

        root = SceneObject::Create("Car");
        root->SetActive(false);
        body = root->AddComponent<Engine::Rigidbody>();
        body->SetMass(1000);
        body->SetUseGravity(false);
        body->SetDrag(0);
        body->SetAngularDrag(0);
        root->AddComponent<Engine::BoxCollider>()->SetSize({1.8f, 0.6f, 4.0f});
        auto* view = SceneObject::Create("Body", root->GetTransform());
        view->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::PrimitiveMeshes::Box({1.8f, 0.6f, 4.0f}));
        view->AddComponent<Engine::MeshRenderer>();
        car = root->AddComponent<HandCar>();
        car->Engine.MinRPM = 1000;
        car->Engine.MaxRPM = 6000;
        car->Gearbox.GearsRatio = {3, 2, 1};
        const Vector3 at[4] = {{-0.8f, -0.3f, 1.3f}, {0.8f, -0.3f, 1.3f}, {-0.8f, -0.3f, -1.3f}, {0.8f, -0.3f, -1.3f}};
        for (int i = 0; i < 4; ++i) AddWheel(at[i], i < 2);
        fill(*root);
        root->SetActive(true);
    }

    // Every wheel on `ground` (its collider, or none for the default), slipping forwards at
    // `slipNormalized` x the peak-grip slip, for `steps` physics steps (enough, by default, that the
    // wheels' smoothing settles).
    void Wheels(Engine::Collider* ground, float slipNormalized, int steps = 30) {
        for (ScriptedWheel* w : wheels) {
            w->grounded = true;
            w->hit.collider = ground;
            w->hit.forwardSlip = slipNormalized * kForwardExtremum;
        }
        harness.StepFixed(steps);
    }
    void Speed(float metresPerSecond) {
        body->SetVelocity({0, 0, metresPerSecond});
        harness.StepFixed(1);
    }

private:
    void MakeGrounds() {
        auto* table = SceneObject::Create("Ground Detection");
        table->SetActive(false);
        auto* detection = table->AddComponent<Orvik::GroundDetection>();
        detection->DefaultGroundType = Orvik::GroundType::Asphalt;
        asphalt = std::make_shared<Orvik::GroundConfig>();
        asphalt->GroundType = Orvik::GroundType::Asphalt;
        asphalt->WheelStiffness = 1;
        asphalt->TemperatureDependent = true;
        sand = std::make_shared<Orvik::GroundConfig>();
        sand->GroundType = Orvik::GroundType::Sand;
        sand->WheelStiffness = 0.6f;
        sand->SpeedDependent = true;
        detection->Configs = {asphalt, sand};
        table->SetActive(true);

        auto* patch = SceneObject::Create("Sand");
        patch->GetTransform()->SetPosition({0, -100, 0});
        sandGround = patch->AddComponent<Engine::BoxCollider>();
        patch->AddComponent<Orvik::ObjectGroundEntity>()->GroundType = Orvik::GroundType::Sand;
    }

    void AddWheel(const Vector3& at, bool front) {
        auto* o = SceneObject::Create(front ? "Front Wheel" : "Rear Wheel", root->GetTransform());
        o->GetTransform()->SetLocalPosition(at);
        auto* collider = o->AddComponent<Engine::WheelCollider>();
        collider->SetRadius(kRadius);
        collider->SetSuspensionDistance(kSuspension);
        auto forward = collider->ForwardFriction();
        forward.extremumSlip = kForwardExtremum;
        forward.asymptoteSlip = kForwardAsymptote;
        collider->SetForwardFriction(forward);
        auto* view = SceneObject::Create("View", o->GetTransform());
        auto* wheel = o->AddComponent<ScriptedWheel>();
        wheel->WheelView = view->GetTransform();
        wheel->DriveWheel = !front;
        wheel->hit.normal = Vector3::up();
        wheel->hit.forwardDir = Vector3::forward();
        wheel->hit.sidewaysDir = Vector3::right();
        wheel->hit.point = o->GetTransform()->Position() - Vector3{0, kRadius + kSuspension, 0};
        car->Wheels.emplace_back(wheel);
        wheels.push_back(wheel);
    }
};

constexpr int kWallLayer = 9;  // the layer of the tests' walls

// A frictionless box `size` metres wide, high and long centred at `centre` on kWallLayer; the rig's
// own boxes are made frictionless too, so that the car slides along it.
inline Engine::BoxCollider* SlipperyWall(const Rig& rig, const Vector3& centre, const Vector3& size) {
    auto* wall = SceneObject::Create("Wall");
    wall->SetLayer(kWallLayer);
    wall->GetTransform()->SetPosition(centre);
    auto* box = wall->AddComponent<Engine::BoxCollider>();
    box->SetSize(size);
    Engine::PhysicMaterial slippery;
    slippery.dynamicFriction = slippery.staticFriction = 0;
    slippery.frictionCombine = Engine::PhysicMaterialCombine::Minimum;
    box->SetMaterial(slippery);
    for (auto* c : rig.root->GetComponents<Engine::BoxCollider>()) c->SetMaterial(slippery);
    return box;
}

}  // namespace SensesTest
