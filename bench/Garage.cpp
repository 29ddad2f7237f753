// The garage's frames while a crasher is at the shown vehicle (the crasher's and the vehicle's
// physics, the damage, the hall drawn headless by the garage's camera), for the lightest and the
// heaviest vehicle; and the chase camera's own step after a frame on the test track, obstacle ray
// included.
#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "content/Scenes/GarageScene.h"
#include "content/Scenes/TestTrackScene.h"
#include "engine/Input/InputSystem.h"
#include "engine/Objects/Scene.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/FrameLoop.h"
#include "engine/Runtime/Time.h"
#include "engine/Testing/Harness.h"
#include "korvanta/Core/GarageCrashManager.h"
#include "korvanta/Core/GarageManager.h"
#include "korvanta/Core/GlobalInputManager.h"
#include "korvanta/ScriptableObjects/AllVehiclesHolderSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "orvik/GamePlay/PlayerControl/CameraController.h"

namespace {

// Arguments: the vehicle's index in the list (0 the hatch, 5 the truck); 1 to time only the first
// 1.5 s of each crash, when the crasher arrives and the dents are made, 0 for the whole ten seconds.
void BM_GarageCrashFrame(benchmark::State& state) {
    constexpr double ImpactSeconds = 1.5;
    Engine::Testing::Harness h;
    Content::RegisterAll();
    Korvanta::AllVehiclesHolderSO::Instance()->SetToDefaultValues();
    Korvanta::GlobalVariablesHolderSO::Instance()->SetSelectedVehicleId(static_cast<std::uint32_t>(state.range(0)));
    Content::BuildGarageScene(Engine::Scene{});
    auto* crash = Engine::FindObjectOfType<Korvanta::GarageCrashManager>();
    Engine::FindObjectOfType<Korvanta::GarageManager>()->Init();
    const bool impactOnly = state.range(1) != 0;
    Engine::Ref<Engine::SceneObject> crasher;
    double crasherSince = 0;  // seconds of game time
    long frames = 0;
    for (auto _ : state) {
        const bool over = impactOnly && Engine::Time::GameTimeAsDouble() - crasherSince > ImpactSeconds;
        if (!crash->InstantiatedCrasher() || crash->InstantiatedCrasher() != crasher.Get() || over) {
            // The wait on the stand between two crashes (and, for the impacts, the crash's quiet
            // rest) is not timed.
            state.PauseTiming();
            if (over) {
                while (crash->InstantiatedCrasher() == crasher.Get()) Engine::FrameLoop::RunFrame();
            }
            while (!crash->InstantiatedCrasher()) Engine::FrameLoop::RunFrame();
            if (crash->InstantiatedCrasher() != crasher.Get()) {
                crasher = crash->InstantiatedCrasher();
                crasherSince = Engine::Time::GameTimeAsDouble();
            }
            state.ResumeTiming();
        }
        Engine::FrameLoop::RunFrame();
        ++frames;
    }
    state.counters["crash_frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_GarageCrashFrame)->Args({0, 0})->Args({5, 0})->Args({0, 1})->Args({5, 1})->Unit(benchmark::kMicrosecond);

void BM_ChaseCameraLateStep(benchmark::State& state) {
    Engine::Testing::Harness h;
    Content::RegisterAll();
    Engine::SceneObject::Create("GlobalInputManager")->AddComponent<Korvanta::GlobalInputManager>()->Init();
    Content::BuildTestTrackScene(Engine::Scene{});
    Engine::InputSystem::SetControl("<Keyboard>/w", 1);
    h.StepSeconds(3);  // under way down the straight, so every step of the camera has work
    auto* camera = Engine::FindObjectOfType<Orvik::CameraController>();
    if (!camera || !camera->IsInitialized()) {
        state.SkipWithError("no bound chase camera");
        return;
    }
    for (auto _ : state) {
        camera->CurrentFrame = 0;  // as in a new frame: the target point is worked out again
        camera->LateUpdate();
    }
}
BENCHMARK(BM_ChaseCameraLateStep)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
