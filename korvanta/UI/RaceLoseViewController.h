#pragma once

#include <vector>

#include "engine/Core/Delegate.h"
#include "engine/Objects/Ref.h"
#include "korvanta/ThirdParty/RewardedType.h"
#include "korvanta/UI/ViewController.h"

namespace Engine {
class SceneObject;
}

namespace Korvanta {

class BlurredBackground;
class ExtraChanceButton;
class RewardedButton;

// The race-lose view, shown at normal speed once the race is lost: for a few seconds it offers the
// extra chance (a rewarded video that revives the race); its buttons go home, retry the race or skip
// it after a rewarded video.
class RaceLoseViewController : public ViewController {
public:
    // Designer-set.
    Engine::Ref<BlurredBackground> blurredBackground;
    std::vector<Engine::Ref<Engine::SceneObject>> animatedObjects;  // switched on while the view shows
    Engine::Ref<ExtraChanceButton> extraChanceButton;
    Engine::Ref<RewardedButton> skipLevelButton;

    void Init() override;
    void Show() override;
    // Also stops listening for the skip video's result.
    void Hide() override;
    // The extra chance's offer counts down; from the racing router every frame.
    void UpdateInit(float deltaTime) override;  // seconds, scaled frame time

    // Bound to the view's buttons.
    void OnHomeButtonClick();
    void OnRetryButtonClick();
    // Asks for the skip-level video; the race is skipped only once it has been watched.
    void OnSkipButtonClick();

    int RaceIndex() const { return _raceIndex; }

private:
    void SetAnimatedObjectsActive(bool active);
    void OnRewardedResult(RewardedType rewardedType, bool isSuccess);
    Engine::Delegate<void(RewardedType, bool)> ResultHandler() { return {this, &RaceLoseViewController::OnRewardedResult}; }

    // Run-time state.
    int _raceIndex = -1;
};

}  // namespace Korvanta
