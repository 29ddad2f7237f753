// Opening the garage from the main menu of the whole game booted headless: the screen graph's move
// to the garage (the view's show: its six vehicle cards spawned from their pool, laid out and the
// list centred on the chosen one, the showroom told) and the first frame that shows it. Between
// iterations, outside the timing, the player goes back to the main menu and the cards return to
// their pool.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/Runtime/FrameLoop.h"
#include "engine/Testing/UIDriver.h"
#include "engine/UI/ScreenGraph.h"
#include "korvanta/Helper/GameEventNameStrings.h"
#include "tests/Support/GameRace.h"
#include "tests/Support/TempDirectory.h"

namespace {

using Names = Korvanta::Helper::GameEventNameStrings;
using Engine::Testing::UIDriver;

void BM_OpenGarage(benchmark::State& state) {
    StorageTests::TempDirectory dir;
    Engine::Testing::Harness harness;
    RaceTesting::GameRace game(harness, dir.Path());
    if (!game.Boot() || !game.StepUntil([] { return UIDriver::CurrentNode() == "MainMenu" && UIDriver::ShownPopups().empty(); })) {
        state.SkipWithError("the game did not reach its main menu");
        return;
    }
    harness.Step(30);
    for (auto _ : state) {
        Engine::ScreenGraph::SendGameEvent(Names::OnGoToGarage);
        Engine::FrameLoop::RunFrame();
        state.PauseTiming();
        if (UIDriver::CurrentNode() != "Garage" || !UIDriver::IsActive("MainMenuCanvas/Garage/CardList/Viewport/Content/VehicleCard[5]")) {
            state.SkipWithError("the garage did not open with its six cards");
            return;
        }
        Engine::ScreenGraph::SendGameEvent(Names::OnGoToMainMenu);
        harness.Step(30);  // the garage's fade-out is over
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenGarage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
