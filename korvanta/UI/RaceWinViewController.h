#pragma once

#include <vector>

#include "engine/Objects/Ref.h"
#include "korvanta/UI/ViewController.h"

namespace Engine {
class SceneObject;
}

namespace Korvanta {

class BlurredBackground;

// The race-win view, shown 3 real seconds after the finish: its show ends the finish's slow motion
// and announces a race mode the win has just unlocked; its buttons go home, replay the race or go on
// to the next one.
class RaceWinViewController : public ViewController {
public:
    // Designer-set.
    Engine::Ref<BlurredBackground> blurredBackground;
    std::vector<Engine::Ref<Engine::SceneObject>> animatedObjects;  // switched on while the view shows

    void Init() override;
    void Show() override;
    void Hide() override;

    // Bound to the view's buttons.
    void OnHomeButtonClick();
    void OnReplayButtonClick();
    void OnNextLevelButtonClick();
    void SetEmptyState();

    int RaceIndex() const { return _raceIndex; }

protected:
    void SetAnimatedObjectsActive(bool active);

    // Run-time state.
    int _raceIndex = -1;
};

}  // namespace Korvanta
