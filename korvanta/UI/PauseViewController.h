#pragma once

#include <vector>

#include "engine/Core/Delegate.h"
#include "engine/Objects/Ref.h"
#include "korvanta/ThirdParty/RewardedType.h"
#include "korvanta/UI/ViewController.h"

namespace Engine {
class TweenAnimation;
}  // namespace Engine

namespace Korvanta {

class BlurredBackground;
class GraphicSlider;
class RewardedButton;
class SoundOnOffSlider;

// The pause view over the HUD: while it shows, the game's time stands still and the race is silent;
// it offers the sound and quality settings, going home, retrying the race and (outside free roam)
// skipping it after a rewarded video. Hiding it gives the race back its sound and normal time.
class PauseViewController : public ViewController {
public:
    // Designer-set.
    Engine::Ref<SoundOnOffSlider> soundOnOffSlider;
    Engine::Ref<GraphicSlider> graphicSlider;
    Engine::Ref<BlurredBackground> blurredBackground;
    // The skip-level button; its object shows outside free roam only.
    Engine::Ref<RewardedButton> skipLevelButton;
    std::vector<Engine::Ref<Engine::TweenAnimation>> animations;  // replayed at each show, on unscaled time

    void Init() override;
    void Show() override;
    // Also stops listening for the skip video's result.
    void Hide() override;

    // Bound to the view's buttons.
    void OnHomeButtonClick();
    void OnRetryButtonClick();
    // Asks for the skip-level video; the race is skipped only once it has been watched.
    void OnSkipButtonClick();

    bool IsFreeRoam() const { return _isFreeRoam; }
    int RaceIndex() const { return _raceIndex; }

private:
    void PlayAnimations();
    void SetRaceVolume(bool audible);
    void OnRewardedResult(RewardedType rewardedType, bool isSuccess);
    Engine::Delegate<void(RewardedType, bool)> ResultHandler() { return {this, &PauseViewController::OnRewardedResult}; }

    // Run-time state.
    bool _isFreeRoam = false;
    int _raceIndex = -1;
};

}  // namespace Korvanta
