#pragma once

#include "engine/Objects/Ref.h"
#include "korvanta/UI/Buttons/RewardedButton.h"
#include "korvanta/ThirdParty/RewardedType.h"

namespace Engine {
class Slider;
}

namespace Korvanta {

// The lose view's offer of an extra chance for a rewarded video: it shows for 5 s of scaled time
// with a countdown slider and then goes away until its next show. A video watched to the end
// revives the race.
class ExtraChanceButton : public RewardedButton {
public:
    // Designer-set.
    Engine::Ref<Engine::Slider> countdownSlider;

    static constexpr int CountdownDuration = 5;  // seconds

    // Active again, the countdown from 5, the rewarded base's show, the offer reported as seen.
    void Show() override;
    // Also forgets the result of a video asked for, so a later race's extra chance revives once.
    void Hide() override;
    void StartCountdown();
    // From the lose view every frame, scaled seconds: the countdown, and the offer gone below 0.
    void UpdateInit(float deltaTime) override;
    // Click sound; asks for the extra-chance video.
    void OnClick() override;

    float Timer() const { return _timer; }  // seconds left
    bool IsTimerActive() const { return _isTimerActive; }

private:
    void OnRewardedResult(RewardedType type, bool isSuccess);

    // Run time.
    float _timer = 0;  // seconds left
    bool _isTimerActive = false;
};

}  // namespace Korvanta
