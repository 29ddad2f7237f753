// What the camera's culling costs before each render: finding its cell and switching 5,000
// renderers to that cell's set.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Core/RandomStream.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/PrimitiveMeshes.h"
#include "engine/Testing/Harness.h"
#include "korvanta/CustomCulling/Culler.h"
#include "korvanta/CustomCulling/CullingArea.h"
#include "korvanta/CustomCulling/SceneCuller.h"

namespace {

using Engine::Vector3;

constexpr int kRenderers = 5000;
constexpr int kCellsPerSide = 10;  // 10 x 1 x 10 cells of 20 m

// 5,000 boxes under one 200 x 10 x 200 m area whose every cell hides a random half of them, a
// second area before it (so the search passes one area), and a camera whose culler does the pass.
struct CulledScene {
    Engine::Testing::Harness harness;
    std::vector<Engine::MeshRenderer*> boxes;
    Korvanta::Culler* culler = nullptr;
    Engine::Transform* camera = nullptr;

    CulledScene() {
        auto mesh = Engine::PrimitiveMeshes::Box({1, 1, 1});
        auto material = std::make_shared<Engine::Material>("Paint", Engine::Color::red());
        for (int i = 0; i < kRenderers; ++i) {
            auto* o = Engine::Testing::Harness::CreateObject("Box");
            o->GetTransform()->SetPosition({(i % 71) * 3.0f, 0.5f, (i / 71) * 3.0f});
            o->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
            boxes.push_back(o->AddComponent<Engine::MeshRenderer>());
            boxes.back()->SetSharedMaterials({material});
        }
        Engine::RandomStream random(7);
        std::vector<Korvanta::CullingArea::VisibleSetHolder> holders;
        for (int c = 0; c < kCellsPerSide * kCellsPerSide; ++c) {
            auto flags = std::make_shared<std::vector<std::uint8_t>>(kRenderers);
            for (auto& f : *flags) f = static_cast<std::uint8_t>(random.NextUInt() & 1u);
            holders.push_back({std::move(flags)});
        }
        auto* elsewhere = Engine::Testing::Harness::CreateObject("Elsewhere")->AddComponent<Korvanta::CullingArea>();
        elsewhere->GetTransform()->SetPosition({0, 500, 0});
        elsewhere->Size = {10, 10, 10};
        elsewhere->divisionSize = {10, 10};
        elsewhere->SetBake({{std::make_shared<std::vector<std::uint8_t>>(kRenderers)}}, {1, 1, 1});
        auto* area = Engine::Testing::Harness::CreateObject("Cells")->AddComponent<Korvanta::CullingArea>();
        area->Size = {200, 10, 200};
        area->divisionSize = {20, 10};
        area->SetBake(std::move(holders), {kCellsPerSide, 1, kCellsPerSide});

        auto* o = Engine::Testing::Harness::CreateObject("SceneCuller");
        o->SetActive(false);
        auto* scene = o->AddComponent<Korvanta::SceneCuller>();
        scene->cullingAreas = {Engine::Ref<Korvanta::CullingArea>(elsewhere), Engine::Ref<Korvanta::CullingArea>(area)};
        for (auto* b : boxes) scene->renderers.emplace_back(b);
        o->SetActive(true);

        auto* cam = Engine::Testing::Harness::CreateObject("Camera");
        cam->AddComponent<Engine::Camera>();
        camera = cam->GetTransform();
        culler = Engine::SceneObject::Create("Culler", camera)->AddComponent<Korvanta::Culler>();
    }

    static Vector3 InCell(int cell) {
        return {(cell % kCellsPerSide) * 20.0f + 10.0f, 5.0f, (cell / kCellsPerSide) * 20.0f + 10.0f};
    }
};

// The camera in another cell at every render: about half of the renderers switch each time.
void BM_CullingPassNewCell5000Renderers(benchmark::State& state) {
    CulledScene s;
    int cell = 0;
    for (auto _ : state) {
        cell = (cell + 37) % (kCellsPerSide * kCellsPerSide);
        s.camera->SetPosition(CulledScene::InCell(cell));
        s.culler->UpdateCulling();
        benchmark::ClobberMemory();
    }
    int off = 0;
    for (auto* b : s.boxes) off += b->forceRenderingOff ? 1 : 0;
    state.counters["forcedOff"] = off;
}
BENCHMARK(BM_CullingPassNewCell5000Renderers)->Unit(benchmark::kMicrosecond);

// The camera staying in its cell, as it does for most frames.
void BM_CullingPassSameCell5000Renderers(benchmark::State& state) {
    CulledScene s;
    s.camera->SetPosition(CulledScene::InCell(42));
    s.culler->UpdateCulling();
    for (auto _ : state) {
        s.culler->UpdateCulling();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CullingPassSameCell5000Renderers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
