// One interface frame of a HUD: the canvas laid out (screen fit, rectangles, a layout group) and
// its draw list built, with ten counters and timers changing every frame.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Screen.h"
#include "engine/Rendering/UIDrawList.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasUpdate.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"

namespace {

using Engine::DefaultControls;
using Engine::Vector2;

// 60 graphics: 4 panels, 14 buttons with their labels (28), a slider (3), a row of 15 icons
// under a layout group, and 10 labels that change every frame.
struct Hud {
    Engine::Canvas* canvas = DefaultControls::CreateCanvas("HUD");
    std::vector<Engine::Text*> changing;
    int graphics = 0;

    Hud() {
        Engine::Transform* root = canvas->GetTransform();
        // i % 2 picks the x anchor and i / 2 the y anchor, one panel to a corner, and the offset
        // changes sign with them to point inwards: i = 3 anchors at (1, 1) and is moved by (-300,
        // -150).
        for (int i = 0; i < 4; ++i) {
            Engine::Image* panel = DefaultControls::CreatePanel("Panel", root, Engine::Color(0.1f, 0.1f, 0.2f, 0.7f));
            DefaultControls::Place(*panel->GetRectTransform(), {i % 2 ? 1.0f : 0.0f, i / 2 ? 1.0f : 0.0f},
                                   {i % 2 ? 1.0f : 0.0f, i / 2 ? 1.0f : 0.0f}, {i % 2 ? -300.0f : 300.0f, i / 2 ? -150.0f : 150.0f},
                                   {560, 260});
        }
        // Two rows of seven: x runs from -800 in steps of 260 to 760, and i = 7 starts again at
        // -800 on the row at -440.
        for (int i = 0; i < 14; ++i) {
            Engine::Button* b = DefaultControls::CreateButton("Button", root, "NITRO");
            b->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({-800.0f + (i % 7) * 260.0f, i < 7 ? -300.0f : -440.0f});
        }
        DefaultControls::CreateSlider("Countdown", root)->SetValue(0.4f);
        Engine::RectTransform* row = DefaultControls::CreateRect("Icons", root);
        DefaultControls::Place(*row, {0.5f, 1}, {0.5f, 1}, {0, -60}, {1500, 90});
        auto* group = row->GetSceneObject()->AddComponent<Engine::HorizontalLayoutGroup>();
        group->spacing = 10;
        // The icons keep the size set on them below: 15 of 90 with 14 gaps of 10 take 1490 of the
        // row's 1500.
        group->childControlWidth = group->childControlHeight = false;
        for (int i = 0; i < 15; ++i) DefaultControls::CreateImage("Icon", row->GetTransform(), i % 2 ? "Coin" : "Star")
                                           ->GetRectTransform()->SetSizeDelta({90, 90});
        for (int i = 0; i < 10; ++i) {
            Engine::Text* t = DefaultControls::CreateText("Counter", root, "0", 56);
            // Steps of 150 for labels 140 wide leave 10 between neighbours.
            t->GetRectTransform()->SetAnchoredPosition({-700.0f + i * 150.0f, 300});
            t->GetRectTransform()->SetSizeDelta({140, 80});
            changing.push_back(t);
        }
        // Counted from the finished tree, so this has to stay after the last control is created.
        graphics = static_cast<int>(canvas->GetSceneObject()->GetComponentsInChildren<Engine::Graphic>().size());
    }
};

void BM_HudFrame(benchmark::State& state) {
    Engine::Testing::Harness harness;
    Engine::Screen::SetSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // Holds plain pointers to engine objects, so it is built only once the harness has reset the
    // engine.
    Hud hud;
    Engine::CanvasUpdate::LayoutAll();
    Engine::CanvasUpdate::BuildDrawList(*hud.canvas);  // first use rasterises the strikes
    int frame = 0;
    int quads = 0;
    for (auto _ : state) {
        ++frame;
        // Adding 7 a frame modulo 1000 means a label is never given the text it already shows:
        // label 0 goes 7, 14, 21 and wraps from 994 to 1 at frame 143.
        for (size_t i = 0; i < hud.changing.size(); ++i) hud.changing[i]->SetText(std::to_string((frame * 7 + i * 13) % 1000));
        Engine::CanvasUpdate::LayoutAll();
        // Overwritten each frame, so the counter reports the last frame's quads and not a sum.
        quads = Engine::CanvasUpdate::BuildDrawList(*hud.canvas).QuadCount();
        benchmark::DoNotOptimize(quads);
    }
    state.counters["graphics"] = hud.graphics;
    state.counters["quads"] = quads;
    // The screen size is static state and would otherwise carry over into the next run.
    Engine::Screen::SetSize(Engine::Screen::DefaultWidth, Engine::Screen::DefaultHeight);
}
BENCHMARK(BM_HudFrame)->Args({1920, 1080})->Args({640, 360})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
