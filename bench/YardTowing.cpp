// One headless frame of the vehicle yard with the car towing the trailer through the cones, the
// bike and the walker standing by and the yard's screen up (readout, counters, menu), physics
// included. The car and trailer are put back at the start (outside the timing) before the cones
// run out.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Physics/Rigidbody.h"
#include "engine/Runtime/FrameLoop.h"
#include "orvik/GamePlay/Controls/DriveScript.h"
#include "orvik/GamePlay/Controls/ScriptedDriver.h"
#include "orvik/GamePlay/TrailerController.h"
#include "tests/Support/VehicleYardScene.h"

namespace {

void PutBack(Orvik::VehicleController& vehicle, const Engine::Vector3& position) {
    vehicle.RB()->SetVelocity({});
    vehicle.RB()->SetAngularVelocity({});
    vehicle.GetTransform()->SetPositionAndRotation(position, {});
}

void BM_YardTowingFrame(benchmark::State& state) {
    YardTesting::VehicleYardScene yard;
    if (!yard.Complete()) {
        state.SkipWithError("the yard is missing a vehicle or its player");
        return;
    }
    yard.player->EnterInCar(yard.car);
    yard.harness.Step();
    yard.input->ConnectTrailer();
    yard.harness.StepSeconds(2.5);
    std::string error;
    auto* driver = yard.car->GetSceneObject()->AddComponent<Orvik::ScriptedDriver>();
    // Steady throttle with a gentle weave: the hitch works in both directions.
    driver->SetScript(*Orvik::DriveScript::Parse(R"({"throttle": [[0, 0.5]], "steer": [[0, 0.2], [2, -0.2], [4, 0.2]]})", error));
    yard.car->SetCarControl(driver);
    const Engine::Vector3 carStart = yard.car->GetTransform()->Position();
    const Engine::Vector3 trailerStart = yard.trailer->GetTransform()->Position();

    int frame = 0;
    for (auto _ : state) {
        Engine::FrameLoop::RunFrame();
        if (++frame % 600 == 0) {  // 10 s of driving: back before the end of the yard
            state.PauseTiming();
            PutBack(*yard.car, carStart);
            PutBack(*yard.trailer, trailerStart);
            state.ResumeTiming();
        }
    }
    state.counters["hitched"] = yard.car->ConnectedTrailer() != nullptr;
}

}  // namespace

BENCHMARK(BM_YardTowingFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
