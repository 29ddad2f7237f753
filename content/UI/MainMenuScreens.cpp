/*
 * Assembles the main menu canvas in one pass. Five view builders each give the router a controller
 * and hand back a view, the views become nodes of a screen graph, and game events move between
 * those nodes. The graph reader is added last and pointed at the finished graph.
 */
#include "content/UI/MainMenuScreens.h"

#include <string>

#include "content/UI/GarageView.h"
#include "content/UI/LevelMapView.h"
#include "content/UI/MainMenuView.h"
#include "content/UI/RaceModesView.h"
#include "content/UI/SettingsView.h"
#include "engine/Objects/SceneObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/ScreenGraph.h"
#include "engine/UI/View.h"
#include "korvanta/Helper/GameEventNameStrings.h"
#include "korvanta/UI/ChallengeModeViewController.h"
#include "korvanta/UI/GarageViewController.h"
#include "korvanta/UI/MainMenuUIController.h"
#include "korvanta/UI/MainMenuViewController.h"
#include "korvanta/UI/RaceModesViewController.h"
#include "korvanta/UI/SettingsViewController.h"
#include "korvanta/UI/UIGraphManager.h"

namespace Content {

void MainMenuScreens::Build(Korvanta::MainMenuUIController& router) {
    using Names = Korvanta::Helper::GameEventNameStrings;
    Engine::Canvas* canvas = Engine::DefaultControls::CreateCanvas(CanvasName);
    Engine::Transform* root = canvas->GetTransform();

    // Filled in through the last argument of the Build calls below. The graph's nodes copy these
    // pointers, so the views must be built before the node list is written.
    Engine::View *menu = nullptr, *garage = nullptr, *modes = nullptr, *levels = nullptr, *settings = nullptr;
    router.mainMenuViewController = MainMenuView::Build(root, menu);
    router.garageViewController = GarageView::Build(root, garage);
    router.raceModesViewController = RaceModesView::Build(root, modes);
    router.challengeModeViewController = LevelMapView::Build(root, levels);
    router.settingsViewController = SettingsView::Build(root, settings);

    auto* graph = canvas->GetSceneObject()->AddComponent<Engine::ScreenGraph>();
    // Each node is a screen of its own.
    graph->nodes = {
        {MainMenuNode, {menu}, {}, true},   {GarageNode, {garage}, {}, true},     {SelectModeNode, {modes}, {}, true},
        {SelectLevelNode, {levels}, {}, true}, {SettingsNode, {settings}, {}, true}, {EmptyNode, {}, {}, true},
    };
    graph->startNode = MainMenuNode;
    // One event leads to each node, so a screen moves on by sending a name and needs no pointer to
    // the next screen. The settings event is defined by MainMenuView, the rest by the game's own
    // event names. A new screen needs both a node above and a row here.
    graph->transitions = {
        {"", std::string(Names::OnGoToMainMenu), MainMenuNode},
        {"", std::string(Names::OnGoToGarage), GarageNode},
        {"", std::string(Names::OnGoToModes), SelectModeNode},
        {"", std::string(Names::OnGoToLevels), SelectLevelNode},
        {"", MainMenuView::SettingsEvent, SettingsNode},
        {"", std::string(Names::OnEmptyState), EmptyNode},
    };
    canvas->GetSceneObject()->AddComponent<Korvanta::UIGraphManager>()->graphController = graph;
}

}  // namespace Content
