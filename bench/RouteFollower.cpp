// The route-following drivers' own work on the test track's autopilot route (about 940 m, 78
// waypoints): one route point, and one physics step of the autopilot (progress, aim and pedal)
// without the car's physics.

#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "content/Drivers/AutopilotDriver.h"
#include "content/Scenes/TestTrackScene.h"
#include "content/Track/OvalRoute.h"
#include "content/Vehicles/VehicleBuilder.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Storage/Resources.h"
#include "engine/Testing/Harness.h"
#include "orvik/GamePlay/AI/AIPath.h"
#include "orvik/GamePlay/AI/BaseAIConfigAsset.h"

namespace {

Orvik::AIPath* TestTrackRoute() {
    using T = Content::TestTrack;
    return Content::BuildOvalRoute("Route", T::AutopilotRoute(), Engine::Resources::Load<Orvik::BaseAIConfigAsset>(T::AutopilotConfig));
}

void BM_RoutePoint(benchmark::State& state) {
    Engine::Testing::Harness h;
    Content::RegisterAll();
    Orvik::AIPath* route = TestTrackRoute();
    float distance = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(route->GetRoutePoint(distance));
        distance += 7.3f;
    }
}
BENCHMARK(BM_RoutePoint);

void BM_AutopilotStep(benchmark::State& state) {
    Engine::Testing::Harness h;
    Content::RegisterAll();
    TestTrackRoute();
    Engine::SceneObject* car = Engine::Instantiate(Content::VehicleTemplateKey("hatch"), {0, 1, 300});
    car->GetComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    auto* autopilot = car->AddComponent<Content::AutopilotDriver>();
    h.Step();
    for (auto _ : state) autopilot->FixedUpdate();
}
BENCHMARK(BM_AutopilotStep);

}  // namespace

BENCHMARK_MAIN();
