#pragma once

#include <string>
#include <vector>

#include "engine/Objects/Ref.h"
#include "korvanta/UI/ViewController.h"

namespace Engine {
class RectTransform;
class ScrollRect;
class TweenAnimation;
}  // namespace Engine

namespace Korvanta {

class BlurredBackground;
class LayoutHelperManager;
class RaceCategoryListHolderSO;
class VerticalLevelUIController;

// The level map: the chosen category's races as a row of columns, two cards each, with the
// end-of-races marker after the last race, scrolled to the column of the race the player has
// reached. Every show builds it afresh from the progress; every hide gives it back to the pools.
// The map never locks a race.
class ChallengeModeViewController : public ViewController {
public:
    // Designer-set.
    std::string columnTemplate;  // object template of a VerticalLevelUIController
    Engine::Ref<Engine::RectTransform> scrollViewViewport;
    Engine::Ref<Engine::RectTransform> scrollViewContent;  // holds the columns and nothing else
    Engine::Ref<LayoutHelperManager> layoutHelperManager;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<BlurredBackground> blurredBackground;
    Engine::Ref<Engine::TweenAnimation> scrollViewAnimation;  // the list's entry; its completion calls OnScrollViewAnimationComplete
    std::vector<Engine::Ref<Engine::TweenAnimation>> animations;

    void Init() override;
    void Show() override;
    void Hide() override;
    void OnScrollViewAnimationComplete();

    const std::vector<Engine::Ref<VerticalLevelUIController>>& Columns() const { return _verticalLevelUIControllers; }
    int ActiveRaceIndex() const { return _activeRaceIndex; }
    int RaceCount() const { return _raceCount; }

private:
    // The first category of the races database that is the selected one; null (with an error line)
    // when there is none.
    RaceCategoryListHolderSO* SelectedCategory() const;
    void BuildMap();
    VerticalLevelUIController* SpawnColumn();
    void RemoveMap();

    // Run time.
    std::vector<Engine::Ref<VerticalLevelUIController>> _verticalLevelUIControllers;
    int _activeRaceIndex = 0;
    int _raceCount = 0;
};

}  // namespace Korvanta
