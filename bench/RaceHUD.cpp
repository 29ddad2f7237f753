// One frame of the in-race HUD as the racing scene builds it: the HUD's step (its countdowns), the
// canvas laid out and its draw list built, with every button shown and every notice that can show
// at once on screen: the out-of-bounds countdown and free roam's ad break counting down, the stuck
// restart, the checkpoint banner and the race info. (The repair warning gives way to both
// countdowns by design, so it is measured on its own in a second case.)

#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "content/UI/InRaceHud.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Screen.h"
#include "engine/Rendering/UIDrawList.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasUpdate.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Text.h"
#include "engine/UI/View.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/ScriptableObjects/RemoteConfigBaseSO.h"
#include "korvanta/ScriptableObjects/RemoteConfigHolderSO.h"
#include "korvanta/UI/AdBreakUIController.h"
#include "korvanta/UI/InRaceViewController.h"
#include "korvanta/UI/OutOfBoundsUIController.h"
#include "korvanta/UI/WarningUIController.h"

namespace {

using Korvanta::EventManager;

constexpr float FrameSeconds = 1.0f / 61.0f;  // the game's frame rate

bool InterstitialReady() { return true; }

struct RaceHud {
    Engine::Canvas* canvas = Engine::DefaultControls::CreateCanvas("RacingCanvas");
    Engine::View* view = nullptr;
    Korvanta::InRaceViewController* hud = Content::InRaceHud::Build(canvas->GetTransform(), view);

    explicit RaceHud(bool withWarning) {
        EventManager::OnIsInterstitialAvailable += Engine::Delegate<bool()>(&InterstitialReady);
        view->Show(false);  // as the screen graph's start node shows it
        hud->Init();
        hud->Show();
        hud->restartButton->SetActive(true);
        hud->checkpointUI->SetActive(true);
        hud->raceInfoText->SetText("Race 3, Beginner_3");
        hud->raceInfoText->GetSceneObject()->SetActive(true);
        if (!withWarning) {
            // An ad break at every chance: it shows again in the frame after its interstitial.
            Korvanta::RemoteConfigBaseSO* interval = nullptr;
            if (Korvanta::RemoteConfigHolderSO* remote = Korvanta::GlobalVariablesHolderSO::Instance()->RemoteConfigHolder())
                if (remote->TryGetByKey(Korvanta::AdBreakUIController::IntervalKey, interval)) interval->SetValue("0");
            hud->adBreakUIController->Init();
        }
    }
    ~RaceHud() { EventManager::OnIsInterstitialAvailable -= Engine::Delegate<bool()>(&InterstitialReady); }

    // What keeps the notices up: a new zone entry once the last countdown has put the car back, and a
    // new wreck once the warning has lost the race (after its cooldown).
    void KeepNoticesUp(bool withWarning) const {
        if (withWarning) {
            if (!hud->warningUIController->IsShown()) EventManager::VehicleDamaged();
        } else if (!hud->outOfBoundsUIController->IsShown()) {
            EventManager::OutOfBoundaries(2, true, 0.0f);
        }
    }
    int Graphics() const { return static_cast<int>(canvas->GetSceneObject()->GetComponentsInChildren<Engine::Graphic>().size()); }
};

void BM_RaceHudFrame(benchmark::State& state) {
    const bool withWarning = state.range(0) != 0;
    Engine::Testing::Harness harness;
    Content::RegisterAll();
    Engine::Screen::SetSize(1920, 1080);
    RaceHud race(withWarning);
    for (int i = 0; i < 200; ++i) {  // past the warning's first cooldown; the first use rasterises the type
        race.hud->UpdateInit(FrameSeconds);
        race.KeepNoticesUp(withWarning);
        Engine::CanvasUpdate::LayoutAll();
        Engine::CanvasUpdate::BuildDrawList(*race.canvas);
    }
    int quads = 0;
    for (auto _ : state) {
        race.hud->UpdateInit(FrameSeconds);
        race.KeepNoticesUp(withWarning);
        Engine::CanvasUpdate::LayoutAll();
        quads = Engine::CanvasUpdate::BuildDrawList(*race.canvas).QuadCount();
        benchmark::DoNotOptimize(quads);
    }
    state.counters["graphics"] = race.Graphics();
    state.counters["quads"] = quads;
    state.counters["notices"] = race.hud->warningUIController->IsShown() * 100 + race.hud->outOfBoundsUIController->IsShown() * 10 +
                                race.hud->adBreakUIController->IsShown();
    Engine::Screen::SetSize(Engine::Screen::DefaultWidth, Engine::Screen::DefaultHeight);
}
BENCHMARK(BM_RaceHudFrame)->ArgName("warning")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
