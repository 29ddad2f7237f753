// One headless frame of a race's track: its base and additive scenes loaded, the hatch driving
// down the course's first straight with the chase camera following it (so every renderer meets the
// frustum test), physics included. Arguments pick the race; the car is put back on the start
// every few seconds (outside the timing) so that it always drives on road.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/Templates/ChaseCameraRig.h"
#include "content/Track/TrackMarkers.h"
#include "content/Vehicles/VehicleBuilder.h"
#include "content/Visuals/SceneVisuals.h"
#include "engine/Addressables/Addressables.h"
#include "engine/Objects/Mesh.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/Renderer.h"
#include "engine/Runtime/FrameLoop.h"
#include "engine/Storage/Resources.h"
#include "engine/Testing/Harness.h"
#include "korvanta/ScriptableObjects/RaceSO.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/Controls/ScriptedDriver.h"
#include "orvik/GamePlay/PlayerControl/CameraController.h"

namespace {

const std::vector<std::string> kRaces = {"Beginner_1", "Professional_5", "Master_4", "Master_5", "FreeRoam_1"};

void BM_TrackFrame(benchmark::State& state) {
    const std::string race = kRaces[static_cast<size_t>(state.range(0))];
    Engine::Testing::Harness harness;
    Content::RegisterAll();
    const auto* raceAsset = Engine::Resources::Load<Korvanta::RaceSO>("Races/" + race);
    if (!raceAsset) {
        state.SkipWithError("no such race");
        return;
    }
    Engine::Addressables::LoadSceneAsync(raceAsset->BaseSceneName(), Engine::LoadSceneMode::Additive);
    Engine::Addressables::LoadSceneAsync(raceAsset->AdditiveSceneName(), Engine::LoadSceneMode::Additive);
    harness.Step(3);
    const std::string key = Content::VehicleTemplateKey("hatch");
    const Engine::Vector3 start{0, Content::VehicleSpawnHeight(key), 0};
    Engine::SceneObject* car = Engine::Instantiate(key, start);
    auto* controller = car->GetComponent<Orvik::CarController>();
    std::string error;
    auto* driver = car->AddComponent<Orvik::ScriptedDriver>();
    driver->SetScript(*Orvik::DriveScript::Parse(R"({"throttle": [[0, 0.7]]})", error));
    controller->SetCarControl(driver);
    Content::AddChaseCamera(*Content::SceneVisuals::AddMainCamera({0, 3, -8}, {0, 1, 10}, {0.7f, 0.8f, 0.9f, 1}), nullptr)
        ->Initialize(controller);
    harness.Step(30);

    int frame = 0;
    for (auto _ : state) {
        Engine::FrameLoop::RunFrame();
        if (++frame % 200 == 0) {  // about 3 s: back to the start before the first bend
            state.PauseTiming();
            controller->RB()->SetVelocity({});
            controller->RB()->SetAngularVelocity({});
            car->GetTransform()->SetPositionAndRotation(start, {});
            state.ResumeTiming();
        }
    }
    int renderers = 0, triangles = 0, colliders = 0;
    for (Engine::Renderer* r : Engine::Renderer::AllEnabled()) {
        ++renderers;
        if (auto* filter = r->GetSceneObject()->GetComponent<Engine::MeshFilter>(); filter && filter->SharedMesh())
            triangles += filter->SharedMesh()->TriangleCount();
    }
    for (Engine::Collider* c : Engine::FindObjectsOfType<Engine::Collider>()) colliders += c->AttachedRigidbody() == nullptr;
    state.counters["renderers"] = renderers;
    state.counters["triangles"] = triangles;
    state.counters["static_colliders"] = colliders;
    state.SetLabel(race);
}
BENCHMARK(BM_TrackFrame)->DenseRange(0, static_cast<int>(kRaces.size()) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
