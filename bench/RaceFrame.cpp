// The race as the game plays it headless at 61 frames a second: the whole game booted to the main
// menu, a race started from there, the hatch driven by the runner's autopilot.
//   BM_RaceFrame: one frame of Beginner_1 (player car, track, trigger points, race flow, cameras,
//     damage); the car is put back on the start line every 3 s (outside the timing) so it always
//     drives the first stretch of the course.
//   BM_WholeRace: the wall time of Beginner_1 from the boot to its decided win.
//   BM_BootToFirstRaceFrame: from the boot scene to the first frame with the race's car on its track.
#include <benchmark/benchmark.h>

#include <string>

#include "content/Drivers/AutopilotDriver.h"
#include "engine/Runtime/FrameLoop.h"
#include "engine/Runtime/Time.h"
#include "tests/Support/GameRace.h"
#include "tests/Support/TempDirectory.h"

namespace {

using RaceTesting::GameRace;

// The whole game in a data folder of its own, for one run.
struct FreshGame {
    StorageTests::TempDirectory dir;
    Engine::Testing::Harness harness;
    GameRace game{harness, dir.Path()};
};

// Beginner_1 started from the main menu with the runner's autopilot at the wheel; false, with the
// benchmark skipped, when the race did not start.
bool StartAutopilotRace(benchmark::State& state, GameRace& game) {
    if (!game.Start("Beginner_1")) {
        state.SkipWithError("the race did not start");
        return false;
    }
    GameRace::Car()->GetSceneObject()->AddComponent<Content::AutopilotDriver>();
    return true;
}

void BM_RaceFrame(benchmark::State& state) {
    FreshGame fresh;
    if (!StartAutopilotRace(state, fresh.game)) return;
    Orvik::CarController* car = GameRace::Car();
    fresh.harness.Step(30);
    const Engine::Vector3 start = car->GetTransform()->Position();
    int frame = 0;
    for (auto _ : state) {
        Engine::FrameLoop::RunFrame();
        if (++frame % 183 == 0) {
            state.PauseTiming();
            car->RB()->SetVelocity({});
            car->RB()->SetAngularVelocity({});
            car->GetTransform()->SetPositionAndRotation(start, {});
            state.ResumeTiming();
        }
    }
    state.SetLabel(GameRace::Flow() && !GameRace::Flow()->IsRaceFinished() ? "racing" : "race over");
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond);

void BM_WholeRace(benchmark::State& state) {
    long frames = 0;
    double gameSeconds = 0;
    for (auto _ : state) {
        FreshGame fresh;
        if (!StartAutopilotRace(state, fresh.game)) return;
        const long before = Engine::Time::FrameCount();
        const double startedAt = Engine::Time::GameTimeAsDouble();
        if (!fresh.game.StepUntil([] { return GameRace::Flow()->IsRaceFinished(); }, 61 * 300)) {
            state.SkipWithError("the race was not decided within 300 s");
            return;
        }
        frames = Engine::Time::FrameCount() - before;
        gameSeconds = Engine::Time::GameTimeAsDouble() - startedAt;
    }
    state.counters["race_frames"] = static_cast<double>(frames);
    state.counters["race_game_s"] = gameSeconds;
}
BENCHMARK(BM_WholeRace)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BootToFirstRaceFrame(benchmark::State& state) {
    for (auto _ : state) {
        FreshGame fresh;
        if (!fresh.game.Boot()) {
            state.SkipWithError("the game did not boot");
            return;
        }
        GameRace::Active()->SetData(GameRace::Race("Beginner_1"));
        GameRace::Scenes()->LoadRacingScene();
        if (!fresh.game.StepUntil([] { return GameRace::Car() != nullptr; })) {
            state.SkipWithError("no car on the track");
            return;
        }
    }
}
BENCHMARK(BM_BootToFirstRaceFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
