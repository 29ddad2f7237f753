// What the renderer costs: the visibility pass every frame runs (and every IsVisible answer
// repeats), and a whole windowed frame of the test track with twenty cars.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/Scenes/TestTrackScene.h"
#include "content/Vehicles/VehicleBuilder.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/PrimitiveMeshes.h"
#include "engine/Rendering/RenderPipeline.h"
#include "engine/Rendering/Window.h"
#include "engine/Runtime/FrameLoop.h"
#include "engine/Testing/FrameGrab.h"
#include "engine/Testing/Harness.h"

namespace {

using Engine::Vector3;

// 5,000 boxes on a 71 x 71 grid, 4 m apart, seen by three cameras looking different ways.
void BM_VisibilityPass5000Renderers3Cameras(benchmark::State& state) {
    Engine::Testing::Harness harness;
    auto mesh = Engine::PrimitiveMeshes::Box({1.5f, 1.5f, 4});
    auto material = std::make_shared<Engine::Material>("Paint", Engine::Color::red());
    for (int i = 0; i < 5000; ++i) {
        auto* o = Engine::Testing::Harness::CreateObject("Box");
        o->GetTransform()->SetPosition({(i % 71 - 35) * 4.0f, 0.75f, (i / 71 - 35) * 4.0f});
        o->GetTransform()->SetRotation(Engine::Quaternion::Euler(0, static_cast<float>(i * 37 % 360), 0));
        o->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
        o->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({material});
    }
    std::vector<Engine::Camera*> cameras;
    const Vector3 targets[] = {{0, 0, 100}, {100, 0, 0}, {-60, -20, -60}};
    for (const Vector3& target : targets) {
        auto* o = Engine::Testing::Harness::CreateObject("Camera");
        o->GetTransform()->SetPosition({0, 10, 0});
        o->GetTransform()->LookAt(target);
        cameras.push_back(o->AddComponent<Engine::Camera>());
    }
    std::vector<std::vector<Engine::Renderer*>> visible;
    for (auto _ : state) {
        Engine::RenderPipeline::VisibilityPass(cameras, visible);
        benchmark::DoNotOptimize(visible.data());
    }
    size_t seen = 0;
    for (const auto& v : visible) seen += v.size();
    state.counters["visiblePairs"] = static_cast<double>(seen);
}
BENCHMARK(BM_VisibilityPass5000Renderers3Cameras)->Unit(benchmark::kMicrosecond);

// Twenty cars of the catalogue in four rows in front of the test track's camera; one frame is the
// whole frame loop with the window drawing and presenting (software OpenGL under Xvfb).
void BM_WindowedFrameTestTrack20Cars(benchmark::State& state) {
    Engine::Testing::Harness harness;
    std::string error;
    if (!Engine::Testing::FrameGrab::OpenTestWindow(1280, 720, error)) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    Engine::Window::SetKeepFrames(false);
    Content::RegisterAll();
    Content::BuildTestTrackGround();
    Content::TestTrackSky();
    const char* ids[] = {"hatch", "saloon", "estate", "suv", "van", "truck"};
    for (int i = 0; i < 20; ++i) {
        const std::string key = Content::VehicleTemplateKey(ids[i % 6]);
        Engine::Instantiate(key, {(i % 5 - 2) * 4.5f, Content::VehicleSpawnHeight(key), 6.0f + (i / 5) * 9.0f});
    }
    harness.Step(30);  // settled on their springs
    for (auto _ : state) Engine::FrameLoop::RunFrame();
    state.counters["drawCalls"] = Engine::Window::DrawCallsLastFrame();
    Engine::Window::Close();
}
BENCHMARK(BM_WindowedFrameTestTrack20Cars)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
