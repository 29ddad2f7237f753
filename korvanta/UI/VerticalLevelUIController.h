#pragma once

#include <string>
#include <vector>

#include "engine/Objects/Ref.h"
#include "korvanta/UI/UIComponent.h"

namespace Engine {
class SceneObject;
}

namespace Korvanta {

class LayoutHelperManager;
class RaceCardController;
class RaceSO;

// One column of the level map: up to two race cards from their pool, one above the other, and the
// end-of-races marker in the column after the last race.
class VerticalLevelUIController : public UIComponent {
public:
    // Designer-set.
    std::string raceCardTemplate;  // object template of a RaceCardController
    std::string endMarkerTemplate;
    Engine::Ref<LayoutHelperManager> layoutHelperManager;  // the column's own

    // A shown, enabled card of `race` under this column; after the last race of a category with an
    // odd count, the end marker below it.
    void CreateLevelButton(int index, RaceSO* race);
    // A plain copy of the marker (not pooled) under this column.
    void CreateEndLevelButton();
    // One layout rebuild of the column.
    void Show() override;
    // The cards back to their pool, last first; the marker destroyed.
    void Hide() override;

    const std::vector<Engine::Ref<RaceCardController>>& RaceCards() const { return _raceCardControllers; }
    Engine::SceneObject* EndMarker() const { return _endOfRaceButton.Get(); }

private:
    // Run time.
    std::vector<Engine::Ref<RaceCardController>> _raceCardControllers;
    Engine::Ref<Engine::SceneObject> _endOfRaceButton;
};

}  // namespace Korvanta
