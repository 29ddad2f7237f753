#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "korvanta/UI/Buttons/PreviousNode.h"

namespace Engine {
class ScreenGraph;
}

namespace Korvanta {

// Answers which screen of the screen graph the player was on before the current one. The first live
// instance made is the one asked; a destroyed one counts as none, so the next scene's can take over.
class UIGraphManager : public Engine::Component {
public:
    // Designer-set.
    Engine::Ref<Engine::ScreenGraph> graphController;

    static UIGraphManager* Instance();

    void Awake() override;

    // The graph's previous node by name ("MainMenu", "Garage", "SelectMode", "SelectLevel"); any
    // other name, or no graph, is Undefined.
    PreviousNode GetPreviousActiveNode() const;
};

}  // namespace Korvanta
