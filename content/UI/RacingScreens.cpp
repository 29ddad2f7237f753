#include "content/UI/RacingScreens.h"

#include <string>
#include <tuple>

#include "content/UI/InRaceHud.h"
#include "content/UI/MobilePanel.h"
#include "content/UI/PauseScreen.h"
#include "content/UI/RaceResultScreens.h"
#include "content/UI/RaceScreenStyle.h"
#include "engine/Objects/SceneObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/ScreenGraph.h"
#include "engine/UI/View.h"
#include "korvanta/Helper/GameEventNameStrings.h"
#include "korvanta/UI/CinematicViewController.h"
#include "korvanta/UI/InRaceViewController.h"
#include "korvanta/UI/LastRaceWinViewController.h"
#include "korvanta/UI/PauseViewController.h"
#include "korvanta/UI/PreWinViewController.h"
#include "korvanta/UI/RaceLoseViewController.h"
#include "korvanta/UI/RaceWinViewController.h"
#include "orvik/Balance/GameSettings.h"
#include "orvik/UI/MobileUI.h"
#include "korvanta/UI/RacingUIController.h"

namespace Content {

namespace {

using Style = RaceScreenStyle;

Korvanta::CinematicViewController* BuildCinematic(Engine::Transform* parent, Engine::View*& view) {
    auto* cinematic = Style::CreateView<Korvanta::CinematicViewController>(parent, "Cinematic", view);
    cinematic->canvas = cinematic->GetComponent<Engine::Canvas>();
    Engine::Button* skip = Style::CreateButton("SkipButton", cinematic->GetTransform(), "SKIP", Style::PanelColour, {1, 1}, {-200, -110},
                                               {320, 130});
    skip->onClick.AddListener(Engine::Delegate<void()>(cinematic, &Korvanta::CinematicViewController::OnSkipButtonClick));
    return cinematic;
}

// The vehicle's touch panel inside the HUD, so that it goes with it (under the intro, at the race's
// end); its repair and slow-motion are the HUD's own buttons, not the strip's. The panel lies in
// the HUD's view and so starts only once the HUD has shown its buttons: it would bind its handlers
// after theirs. They are bound here instead, at the build, so that the slow motion is switched
// before the slow-motion button's own click shows the new state.
void PlaceMobilePanel(Korvanta::InRaceViewController& hud) {
    using Orvik::UI::MobileUI;
    MobileUI* mobile = MobilePanel::Build(hud.GetTransform(), true);
    Engine::Transform* t = hud.GetTransform();
    const bool panelOn = Orvik::GameSettings::IsMobilePlatform;  // the panel shows on phones only
    for (auto [field, name, handler] : {std::tuple{&mobile->RestoreCarBtn, "RepairButton", &MobileUI::OnRepairVehicle},
                                        std::tuple{&mobile->SlowMotionButton, "SlowMotionButton", &MobileUI::OnSlowMotion}}) {
        if (Engine::Button* own = field->Get()) own->GetSceneObject()->SetActive(false);
        *field = nullptr;
        if (!panelOn) continue;  // off the phone the panel's handlers stay unbound, as the panel's own would
        t->Find(name)->GetSceneObject()->GetComponent<Engine::Button>()->onClick.AddListener(Engine::Delegate<void()>(mobile, handler));
    }
}

}  // namespace

Korvanta::RacingUIController* RacingScreens::Build() {
    using Names = Korvanta::Helper::GameEventNameStrings;
    Engine::Canvas* canvas = Engine::DefaultControls::CreateCanvas(CanvasName);
    Engine::Transform* root = canvas->GetTransform();

    // Later views draw over earlier ones: the pause and the results cover the HUD and the intro.
    Engine::View *hudView = nullptr, *introView = nullptr, *pauseView = nullptr, *preWinView = nullptr, *winView = nullptr,
                 *lastWinView = nullptr, *loseView = nullptr;
    auto* router = Engine::SceneObject::Create("RacingUI", root)->AddComponent<Korvanta::RacingUIController>();
    router->inRaceViewController = InRaceHud::Build(root, hudView);
    PlaceMobilePanel(*router->inRaceViewController);
    router->cinematicViewController = BuildCinematic(root, introView);
    router->pauseViewController = PauseScreen::Build(root, pauseView);
    router->preWinViewController = RaceResultScreens::BuildPreWin(root, preWinView);
    router->raceWinViewController = RaceResultScreens::BuildRaceWin(root, winView);
    router->lastRaceWinViewController = RaceResultScreens::BuildLastRaceWin(root, lastWinView);
    router->raceLoseViewController = RaceResultScreens::BuildRaceLose(root, loseView);

    auto* graph = canvas->GetSceneObject()->AddComponent<Engine::ScreenGraph>();
    const Engine::Ref<Engine::View> hud(hudView), intro(introView), pause(pauseView);
    // The pause covers the HUD without hiding it, and leaves the intro's overlay as it was.
    graph->nodes = {
        {StartNode, {hud, intro}, {}, true},
        {InRaceNode, {hud}, {}, true},
        {PauseNode, {hud, pause}, {}, false},
        {ResumedNode, {hud}, {pause}, false},
        {PreWinNode, {Engine::Ref<Engine::View>(preWinView)}, {}, true},
        {RaceWinNode, {Engine::Ref<Engine::View>(winView)}, {}, true},
        {LastRaceWinNode, {Engine::Ref<Engine::View>(lastWinView)}, {}, true},
        {RaceLoseNode, {Engine::Ref<Engine::View>(loseView)}, {}, true},
        {EmptyNode, {}, {}, true},
    };
    graph->startNode = StartNode;
    graph->transitions = {
        {StartNode, InRaceHud::PauseEvent, PauseNode},
        {InRaceNode, InRaceHud::PauseEvent, PauseNode},
        {ResumedNode, InRaceHud::PauseEvent, PauseNode},
        {PauseNode, PauseScreen::ResumeEvent, ResumedNode},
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
