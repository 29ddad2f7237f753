// One fixed step of one complete car of the content (car controller, wheels, driver, trigger and
// all) against the same body on four bare wheel colliders, and twenty complete cars on one ground.
// Run beside bench_PhysicsVehicle (Bullet's raycast vehicle) in the same session to compare.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/Scenes/TestTrackScene.h"
#include "content/Vehicles/VehicleBuilder.h"
#include "content/Vehicles/VehicleCatalog.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/WheelCollider.h"
#include "engine/Runtime/FrameLoop.h"
#include "engine/Testing/Harness.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/Controls/ScriptedDriver.h"

namespace {

using Engine::Vector3;

// Round and round at part throttle, so every step does the full work (grounded, slipping, steering).
constexpr const char* kCircling = R"({"throttle": [[0, 0.35]], "steer": [[0, 0.4]]})";

Orvik::CarController* CompleteCar(const std::string& id, Vector3 at) {
    const std::string key = Content::VehicleTemplateKey(id);
    Engine::SceneObject* root = Engine::Instantiate(key, at + Vector3{0, Content::VehicleSpawnHeight(key), 0});
    auto* car = root->GetComponent<Orvik::CarController>();
    std::string error;
    auto* driver = root->AddComponent<Orvik::ScriptedDriver>();
    driver->SetScript(*Orvik::DriveScript::Parse(kCircling, error));
    car->SetCarControl(driver);
    return car;
}

// The hatch's body and wheel colliders without any of the vehicle package's components.
struct BareCar {
    Engine::Rigidbody* body = nullptr;
    Engine::WheelCollider* wheels[4] = {};

    explicit BareCar(Vector3 at) {
        const auto& d = *Content::FindVehicleDescription("hatch");
        auto* root = Engine::SceneObject::Create("Bare car");
        root->GetTransform()->SetPosition(at + Vector3{0, d.suspensionDistance + d.front.radius + 0.02f, 0});
        auto* hull = root->AddComponent<Engine::BoxCollider>();
        hull->SetSize(d.hullSize);
        hull->SetCenter({0, d.hullBottom + d.hullSize.y * 0.5f, 0});
        body = root->AddComponent<Engine::Rigidbody>();
        body->SetMass(d.mass);
        body->SetDrag(d.drag);
        body->SetCenterOfMass(d.centerOfMass);
        const Content::AxleDescription* axles[2] = {&d.front, &d.rear};
        for (int i = 0; i < 4; ++i) {
            const auto& axle = *axles[i / 2];
            auto* o = Engine::SceneObject::Create("Wheel", root->GetTransform());
            o->GetTransform()->SetLocalPosition({(i % 2 ? 0.5f : -0.5f) * axle.track, 0, axle.z});
            wheels[i] = o->AddComponent<Engine::WheelCollider>();
            Content::ConfigureWheelCollider(*wheels[i], axle, d);
        }
        wheels[0]->ConfigureVehicleSubsteps(40.0f, 100, 20);
    }
    // About what the car controller gives the front wheels when circling: the same circle at about
    // the complete car's speed.
    void Drive() {
        const float v = body->Velocity().Magnitude();
        for (int i = 0; i < 2; ++i) {
            wheels[i]->SetSteerAngle(10.0f);
            wheels[i]->SetMotorTorque(v < 21.0f ? 500.0f : 0.0f);
        }
    }
};

class Scene {
public:
    Scene() {
        Content::RegisterAll();
        Content::BuildTestTrackGround();
    }
    void Settle() { harness.StepFixed(300); }
    Engine::Testing::Harness harness;
};

void BM_CompleteCarFixedStep(benchmark::State& state) {
    Scene scene;
    Orvik::CarController* car = CompleteCar("hatch", {0, 0, 400});
    scene.Settle();
    for (auto _ : state) Engine::FrameLoop::RunFixedSteps(1);
    state.counters["speed_mps"] = car->CurrentSpeed();
}
BENCHMARK(BM_CompleteCarFixedStep)->Unit(benchmark::kMicrosecond);

void BM_BareWheelCollidersFixedStep(benchmark::State& state) {
    Scene scene;
    BareCar car({0, 0, 400});
    for (int i = 0; i < 300; ++i) {
        car.Drive();
        scene.harness.StepFixed(1);
    }
    for (auto _ : state) {
        car.Drive();
        Engine::FrameLoop::RunFixedSteps(1);
    }
    state.counters["speed_mps"] = car.body->Velocity().Magnitude();
}
BENCHMARK(BM_BareWheelCollidersFixedStep)->Unit(benchmark::kMicrosecond);

void BM_TwentyCompleteCarsFixedStep(benchmark::State& state) {
    Scene scene;
    const auto& catalog = Content::VehicleCatalog();
    for (int i = 0; i < 20; ++i)
        CompleteCar(catalog[static_cast<size_t>(i) % catalog.size()].id, {(i % 5) * 60.0f - 120.0f, 0, (i / 5) * 60.0f + 200.0f});
    scene.Settle();
    for (auto _ : state) Engine::FrameLoop::RunFixedSteps(1);
}
BENCHMARK(BM_TwentyCompleteCarsFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
