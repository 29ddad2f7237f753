// Twenty computer drivers with their cars on the AI demo's circuit (fourteen race drivers, three
// drift drivers, three pursuers each chasing a race driver), spread round the lap and already
// under way: one fixed step of the whole world, and the drivers' own work in that step (route
// progress, aim, pedals, rays and sight checks) per driver.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/Scenes/AIDemoCircuit.h"
#include "content/Scenes/AIDemoCircuitBuilder.h"
#include "content/Scenes/AIDemoScene.h"
#include "content/Vehicles/VehicleBuilder.h"
#include "engine/Core/Quaternion.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Runtime/FrameLoop.h"
#include "engine/Storage/Resources.h"
#include "engine/Testing/Harness.h"
#include "orvik/GamePlay/AI/AIPath.h"
#include "orvik/GamePlay/AI/DriftAIConfigAsset.h"
#include "orvik/GamePlay/AI/DriftAIControl.h"
#include "orvik/GamePlay/AI/PursuitAIConfigAsset.h"
#include "orvik/GamePlay/AI/PursuitAIControl.h"
#include "orvik/GamePlay/AI/RaceAIConfigAsset.h"
#include "orvik/GamePlay/AI/RaceAIControl.h"
#include "orvik/GamePlay/CarController.h"

namespace {

using C = Content::AIDemoCircuit;

constexpr int kDrivers = 20;
constexpr const char* kVehicles[] = {"hatch", "saloon", "estate", "suv", "van", "truck"};

Orvik::CarController* PlaceCar(int index, float at, float offset) {
    const std::string key = Content::VehicleTemplateKey(kVehicles[index % 6]);
    const Content::CoursePose pose = C::Line().At(C::Wrap(at));
    Engine::SceneObject* root = Engine::Instantiate(key, C::Line().PointAt(C::Wrap(at), offset, Content::VehicleSpawnHeight(key)),
                                                    Engine::Quaternion::Euler(0, pose.heading, 0));
    return root->GetComponent<Orvik::CarController>();
}

// Calls the drivers it is given from inside the fixed step, where they would run, and keeps the
// time they took.
class TimedDrivers : public Engine::Component {
public:
    std::vector<Orvik::BaseAIControl*> drivers;
    double seconds = 0;

    void FixedUpdate() override {
        const auto start = std::chrono::steady_clock::now();
        for (Orvik::BaseAIControl* d : drivers) d->FixedUpdate();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

struct TwentyDrivers {
    TwentyDrivers() {
        Content::RegisterAll();
        auto* circuit = Engine::SceneObject::Create("Circuit");
        Content::AIDemoCircuitBuilder::Grounds(circuit->GetTransform());
        Content::AIDemoCircuitBuilder::Road(circuit->GetTransform());
        Content::AIDemoCircuitBuilder::Barriers(circuit->GetTransform());
        Content::AIDemoCircuitBuilder::Obstacles(circuit->GetTransform());
        Content::AIDemoCircuitBuilder::BoostZones(circuit->GetTransform());
        auto* race = Engine::Resources::Load<Orvik::RaceAIConfigAsset>(Content::AIDemo::RaceConfig);
        auto* drift = Engine::Resources::Load<Orvik::DriftAIConfigAsset>(Content::AIDemo::DriftConfig);
        Orvik::AIPath* route = Content::AIDemoCircuitBuilder::Route("Route", race, 0, C::Grip, C::Braking);
        Orvik::AIPath* driftRoute = Content::AIDemoCircuitBuilder::Route("Drift Route", drift, C::DriftLineOffset, C::DriftGrip, C::DriftBraking);
        std::vector<Orvik::CarController*> racers;
        for (int i = 0; i < kDrivers; ++i) {
            const float at = C::Length() * static_cast<float>(i) / kDrivers;
            if (i % 7 == 3) {  // a pursuer beside the road, after the race driver placed before it
                Orvik::CarController* car = PlaceCar(i, at, -12);
                auto* d = car->GetSceneObject()->AddComponent<Orvik::PursuitAIControl>();
                d->AIConfigAsset = Engine::Resources::Load<Orvik::PursuitAIConfigAsset>(Content::AIDemo::PursuitConfig);
                d->TargetRB = racers.back()->RB();
                drivers.push_back(d);
            } else if (i % 7 == 5) {
                Orvik::CarController* car = PlaceCar(i, at, C::DriftLineOffset);
                auto* d = car->GetSceneObject()->AddComponent<Orvik::DriftAIControl>();
                d->AIConfigAsset = drift;
                d->AIPath = driftRoute;
                drivers.push_back(d);
            } else {
                Orvik::CarController* car = PlaceCar(i, at, i % 2 ? 2.0f : -2.0f);
                auto* d = car->GetSceneObject()->AddComponent<Orvik::RaceAIControl>();
                d->AIConfigAsset = race;
                d->AIPath = route;
                drivers.push_back(d);
                racers.push_back(car);
            }
        }
        harness.Step();
        harness.StepFixed(500);  // 10 s: every car under way, every pursuer chasing
    }
    Engine::Testing::Harness harness;
    std::vector<Orvik::BaseAIControl*> drivers;
};

void BM_TwentyDriversFixedStep(benchmark::State& state) {
    TwentyDrivers world;
    for (auto _ : state) Engine::FrameLoop::RunFixedSteps(1);
    int chasing = 0;
    for (Orvik::BaseAIControl* d : world.drivers)
        if (auto* p = dynamic_cast<Orvik::PursuitAIControl*>(d); p && p->InPursuit()) ++chasing;
    state.counters["pursuers_chasing"] = chasing;
}
BENCHMARK(BM_TwentyDriversFixedStep)->Unit(benchmark::kMicrosecond);

// The same steps, timed only while the drivers decide: per iteration the twenty drivers' work,
// and per driver the counter "per_driver".
void BM_DriversOwnWorkPerStep(benchmark::State& state) {
    TwentyDrivers world;
    auto* timer = Engine::SceneObject::Create("Timed Drivers")->AddComponent<TimedDrivers>();
    for (Orvik::BaseAIControl* d : world.drivers) {
        d->SetEnabled(false);  // the timer calls them instead, at the same point of the step
        timer->drivers.push_back(d);
    }
    for (auto _ : state) {
        Engine::FrameLoop::RunFixedSteps(1);
        state.SetIterationTime(timer->seconds);
    }
    state.counters["per_driver"] = benchmark::Counter(kDrivers,
                                                      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DriversOwnWorkPerStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
