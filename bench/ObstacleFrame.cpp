// A race frame among the track's obstacles, as the game plays it headless at 61 frames a second:
// the whole game booted to the main menu, a race started from there, the hatch driven by the
// runner's autopilot through the stretch with the props.
//   BM_ObstacleFrame/Master_<n>: each Master track (Master_1 and Master_5 the busiest, with three
//     mine fields each besides their chained jumps, stuck traps and drops where the camera lets go);
//     the car starts 40 m before the first mine field and is put back there every 3 s (outside the
//     timing), so it always drives among the mines.
//   BM_ObstacleFrame/Professional_4: the track with the most kinds of prop (two mines, a box wall,
//     two ragdolls, an elevator, a spinning sign); the car starts 40 m before its box wall, which
//     it drives through.
#include <benchmark/benchmark.h>

#include <string>

#include "content/Drivers/AutopilotDriver.h"
#include "engine/Runtime/FrameLoop.h"
#include "korvanta/Obstacle/ExplosiveMine.h"
#include "korvanta/Obstacle/ObstacleBoxGroup.h"
#include "tests/Support/GameRace.h"
#include "tests/Support/TempDirectory.h"

namespace {

using Engine::Vector3;
using RaceTesting::GameRace;

constexpr float kRunUp = 40.0f;      // m before the prop the car sets off from
constexpr int kFramesPerRun = 183;   // 3 s at 61 frames a second

template <typename Prop>
void ObstacleFrame(benchmark::State& state, const char* raceId) {
    StorageTests::TempDirectory dir;
    Engine::Testing::Harness harness;
    GameRace game(harness, dir.Path());
    if (!game.Start(raceId)) {
        state.SkipWithError("the race did not start");
        return;
    }
    GameRace::SkipIntro();
    Prop* prop = Engine::FindObjectOfType<Prop>();
    if (!prop) {
        state.SkipWithError("the track has no such prop");
        return;
    }
    // The prop faces along the road; the autopilot steers from the start back onto its route.
    const Engine::Transform& at = *prop->GetTransform();
    const Engine::Quaternion heading = Engine::Quaternion::Euler(0, at.Rotation().EulerAngles().y, 0);
    const Vector3 start = at.Position() - heading * Vector3::forward() * kRunUp + Vector3{0, 0.6f, 0};
    Orvik::CarController* car = GameRace::Car();
    car->GetSceneObject()->AddComponent<Content::AutopilotDriver>();
    auto putBack = [&] {
        car->RB()->SetVelocity(heading * Vector3::forward() * 20.0f);
        car->RB()->SetAngularVelocity({});
        car->GetTransform()->SetPositionAndRotation(start, heading);
    };
    putBack();
    harness.Step(30);
    putBack();
    int frame = 0;
    double speeds = 0;  // m/s, summed over the frames
    for (auto _ : state) {
        Engine::FrameLoop::RunFrame();
        speeds += car->RB()->Velocity().Magnitude();
        if (++frame % kFramesPerRun == 0) {
            state.PauseTiming();
            putBack();
            state.ResumeTiming();
        }
    }
    state.counters["car_speed_ms"] = frame > 0 ? speeds / frame : 0;
    state.counters["props_left"] = static_cast<double>(Engine::FindObjectsOfType<Prop>().size());
    state.SetLabel(GameRace::Flow() && !GameRace::Flow()->IsRaceFinished() ? "racing" : "race over");
}

}  // namespace

int main(int argc, char** argv) {
    for (const char* race : {"Master_1", "Master_2", "Master_3", "Master_4", "Master_5"})
        benchmark::RegisterBenchmark((std::string("BM_ObstacleFrame/") + race).c_str(),
                                     [race](benchmark::State& state) { ObstacleFrame<Korvanta::ExplosiveMine>(state, race); })
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_ObstacleFrame/Professional_4",
                                 [](benchmark::State& state) { ObstacleFrame<Korvanta::ObstacleBoxGroup>(state, "Professional_4"); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
