/*
 * Reads the previous screen from the graph manager on show and turns it into a screen-graph event
 * on click.
 */
#include "korvanta/UI/Buttons/BackButton.h"

#include <string_view>

#include "engine/UI/ScreenGraph.h"
#include "korvanta/Helper/GameEventNameStrings.h"
#include "korvanta/UI/UIGraphManager.h"

namespace Korvanta {

void BackButton::Show() {
    ButtonController::Show();
    if (_previousNode != PreviousNode::Undefined) return;
    if (UIGraphManager* graph = UIGraphManager::Instance()) _previousNode = graph->GetPreviousActiveNode();
}

void BackButton::OnClick() {
    PlayDefaultClickSound();
    using Names = Helper::GameEventNameStrings;
    std::string_view gameEvent = Names::OnGoToMainMenu;
    if (_previousNode == PreviousNode::SelectLevel) gameEvent = Names::OnGoToModes;
    else if (_previousNode == PreviousNode::Garage) gameEvent = Names::OnGoToGarage;
    // Emptied before the event goes out, so that a show it leads to reads a new target; a kept one
    // would make Show return early.
    _previousNode = PreviousNode::Undefined;
    Engine::ScreenGraph::SendGameEvent(gameEvent);
}

}  // namespace Korvanta
