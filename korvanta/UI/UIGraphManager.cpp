/*
 * Keeps the registered instance in a file-level Ref and turns the screen graph's previous node
 * name into an enum value.
 */
#include "korvanta/UI/UIGraphManager.h"

#include <string>

#include "engine/UI/ScreenGraph.h"

namespace Korvanta {

namespace {
Engine::Ref<UIGraphManager> g_instance;
}  // namespace

UIGraphManager* UIGraphManager::Instance() { return g_instance.Get(); }

void UIGraphManager::Awake() {
    if (!g_instance) g_instance = this;
}

PreviousNode UIGraphManager::GetPreviousActiveNode() const {
    const Engine::ScreenGraph* graph = graphController.Get();
    if (!graph) return PreviousNode::Undefined;
    const std::string& name = graph->PreviousActiveNodeName();
    // The comparison is exact, including case: a node named garage would give Undefined, so
    // renaming a node in the graph needs the same change here.
    if (name == "MainMenu") return PreviousNode::MainMenu;
    if (name == "Garage") return PreviousNode::Garage;
    if (name == "SelectMode") return PreviousNode::SelectMode;
    if (name == "SelectLevel") return PreviousNode::SelectLevel;
    return PreviousNode::Undefined;
}

}  // namespace Korvanta
