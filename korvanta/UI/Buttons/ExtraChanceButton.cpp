/*
 * Offers a revive while a countdown runs and switches its own object off once that falls below
 * zero. Show starts the offer, UpdateInit runs it down, a click asks for the video, and the result
 * returns through the event hub.
 */
#include "korvanta/UI/Buttons/ExtraChanceButton.h"

#include "engine/Objects/SceneObject.h"
#include "engine/UI/Slider.h"
#include "korvanta/Analytics/AnalyticsManager.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/TimeManager.h"

namespace Korvanta {

namespace {
// Takes the handler as an argument because OnRewardedResult is private, and a free function could
// not name it.
Engine::Delegate<void(RewardedType, bool)> ResultHandler(ExtraChanceButton* button, void (ExtraChanceButton::*handler)(RewardedType, bool)) {
    return {button, handler};
}
}  // namespace

void ExtraChanceButton::Show() {
    // Active first: the base's re-checks run as routines of this object, which the last countdown
    // may have switched off.
    GetSceneObject()->SetActive(true);
    RewardedButton::Show();
    StartCountdown();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogRewardedAd(AdTypeAnalytics::rewarded, AdRewardedPlacementAnalytics::reset, AdStateAnalytics::seen);
}

void ExtraChanceButton::Hide() {
    RewardedButton::Hide();
    EventManager::OnRewardedResult -= ResultHandler(this, &ExtraChanceButton::OnRewardedResult);
}

void ExtraChanceButton::StartCountdown() {
    // The maximum equals the timer's start value, so UpdateInit can hand over the seconds left
    // without scaling.
    if (Engine::Slider* slider = countdownSlider.Get()) slider->SetMaxValue(static_cast<float>(CountdownDuration));
    _timer = static_cast<float>(CountdownDuration);
    _isTimerActive = true;
}

void ExtraChanceButton::UpdateInit(float deltaTime) {
    if (!_isTimerActive) return;
    _timer -= deltaTime;
    if (Engine::Slider* slider = countdownSlider.Get()) slider->SetValue(_timer);
    if (_timer < 0) {
        _isTimerActive = false;
        GetSceneObject()->SetActive(false);
    }
}

void ExtraChanceButton::OnClick() {
    PlayDefaultClickSound();
    // Removed before it is added, so two clicks leave one subscription and one video does not
    // revive twice.
    EventManager::OnRewardedResult -= ResultHandler(this, &ExtraChanceButton::OnRewardedResult);
    EventManager::OnRewardedResult += ResultHandler(this, &ExtraChanceButton::OnRewardedResult);
    EventManager::ShowRewarded(RewardedType::ExtraChance);
}

void ExtraChanceButton::OnRewardedResult(RewardedType type, bool isSuccess) {
    // The event carries results of other rewarded requests too, such as a respawn refill. A failed
    // video leaves the subscription in place until Hide.
    if (type != RewardedType::ExtraChance || !isSuccess) return;
    if (TimeManager* time = TimeManager::Instance()) time->ReleaseTime();
    EventManager::Respawn(true);
}

}  // namespace Korvanta
