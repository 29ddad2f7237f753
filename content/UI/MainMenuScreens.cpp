#include "content/UI/MainMenuScreens.h"

#include <string>

#include "engine/Objects/SceneObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/ScreenGraph.h"
#include "korvanta/Helper/GameEventNameStrings.h"

namespace Content {

void MainMenuScreens::Build() {
    using Names = Korvanta::Helper::GameEventNameStrings;
    Engine::Canvas* canvas = Engine::DefaultControls::CreateCanvas(CanvasName);
    auto* graph = canvas->GetSceneObject()->AddComponent<Engine::ScreenGraph>();
    // Each screen is a screen of its own; their views join the nodes as they are built.
    for (const char* node : {MainMenuNode, GarageNode, SelectModeNode, SelectLevelNode, EmptyNode})
        graph->nodes.push_back({node, {}, {}, true});
    graph->startNode = MainMenuNode;
    graph->transitions = {
        {"", std::string(Names::OnGoToMainMenu), MainMenuNode},
        {"", std::string(Names::OnGoToGarage), GarageNode},
        {"", std::string(Names::OnGoToModes), SelectModeNode},
        {"", std::string(Names::OnGoToLevels), SelectLevelNode},
        {"", std::string(Names::OnEmptyState), EmptyNode},
    };
}

}  // namespace Content
