#include "content/UI/RacingScreens.h"

#include <string>

#include "engine/Objects/SceneObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScreenGraph.h"
#include "engine/UI/Text.h"
#include "engine/UI/View.h"
#include "korvanta/Helper/GameEventNameStrings.h"
#include "korvanta/UI/CinematicViewController.h"
#include "korvanta/UI/InRaceViewController.h"
#include "korvanta/UI/RacingUIController.h"

namespace Content {

namespace {

using Engine::DefaultControls;

// A full-screen view with a canvas of its own, which the race can switch off without hiding it.
template <class Controller>
Controller* AddView(Engine::Transform* parent, const char* name, Engine::View*& view) {
    Engine::RectTransform* rect = DefaultControls::CreateRect(name, parent);
    DefaultControls::Stretch(*rect);
    Engine::SceneObject* o = rect->GetSceneObject();
    view = o->AddComponent<Engine::View>();
    auto* controller = o->AddComponent<Controller>();
    controller->canvas = o->AddComponent<Engine::Canvas>();
    return controller;
}

}  // namespace

Korvanta::RacingUIController* RacingScreens::Build() {
    using Names = Korvanta::Helper::GameEventNameStrings;
    Engine::Canvas* canvas = DefaultControls::CreateCanvas(CanvasName);
    Engine::Transform* root = canvas->GetTransform();

    Engine::View* inRaceView = nullptr;
    auto* inRace = AddView<Korvanta::InRaceViewController>(root, "InRace", inRaceView);

    Engine::View* cinematicView = nullptr;
    auto* cinematic = AddView<Korvanta::CinematicViewController>(root, "Cinematic", cinematicView);
    Engine::Button* skip = DefaultControls::CreateButton("SkipButton", cinematicView->GetTransform(), "SKIP");
    DefaultControls::Place(*skip->GetComponent<Engine::RectTransform>(), {1, 1}, {1, 1}, {-60, -60}, {300, 120}, {1, 1});
    skip->onClick.AddListener(Engine::Delegate<void()>(cinematic, &Korvanta::CinematicViewController::OnSkipButtonClick));

    auto* router = Engine::SceneObject::Create("RacingUI", root)->AddComponent<Korvanta::RacingUIController>();
    router->inRaceViewController = inRace;
    router->cinematicViewController = cinematic;

    auto* graph = canvas->GetSceneObject()->AddComponent<Engine::ScreenGraph>();
    const Engine::Ref<Engine::View> hud(inRaceView), intro(cinematicView);
    graph->nodes = {
        {StartNode, {hud, intro}, {}, true},
        {InRaceNode, {hud}, {}, true},
        {PreWinNode, {}, {}, true},
        {RaceWinNode, {}, {}, true},
        {LastRaceWinNode, {}, {}, true},
        {RaceLoseNode, {}, {}, true},
        {EmptyNode, {}, {}, true},
    };
    graph->startNode = StartNode;
    graph->transitions = {
        {"", std::string(Names::OnRacePreWin), PreWinNode},
        {"", std::string(Names::OnRaceWin), RaceWinNode},
        {"", std::string(Names::OnLastRaceWin), LastRaceWinNode},
        {"", std::string(Names::OnRaceLose), RaceLoseNode},
        {"", std::string(Names::OnExtraChance), InRaceNode},
        {"", std::string(Names::OnEmptyState), EmptyNode},
    };
    return router;
}

}  // namespace Content
