/*
 * Runs the repair warning as a two-state timer: UpdateInit counts the warning down while _isActive
 * is set and the cool-down up otherwise. Init moves it into the countdown, and Hide, called from
 * outside or at the timeout, moves it back.
 */
#include "korvanta/UI/WarningUIController.h"

#include <string>

#include "engine/UI/Canvas.h"
#include "engine/UI/Text.h"
#include "korvanta/Analytics/AnalyticsManager.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/UI/ActiveRaceLookup.h"

namespace Korvanta {

void WarningUIController::Init(float duration) {
    // The cool-down also starts at 0, so a warning in the first 2 s of updates is refused.
    if (_cooldownTimer < CooldownTime || _isActive) return;
    const bool freeRoam = ActiveRaceLookup::IsFreeRoam();
    _cooldownTimer = 0;
    _timer = duration;
    _isActive = !freeRoam;
    // Stored before Show, which picks the ad placement from it.
    _isFreeRoam = freeRoam;
    if (Engine::Text* text = timerText.Get()) text->SetText({});
    if (Engine::Canvas* c = canvas.Get()) c->SetEnabled(true);
    Show();
}

void WarningUIController::UpdateInit(float deltaTime) {
    if (!_isActive) {
        _cooldownTimer += deltaTime;
        return;
    }
    _timer -= deltaTime;
    if (Engine::Text* text = timerText.Get()) text->SetText(std::to_string(static_cast<int>(_timer)));
    // A 10 s warning therefore ends after about 9 s, with 1 as the last number normally shown.
    if (_timer <= 1.0f) {
        EventManager::RaceFinish(false, RaceFinishType::FailRepair);
        Hide();
    }
}

void WarningUIController::Show() {
    UIComponent::Show();
    if (AnalyticsManager* analytics = ActiveRaceLookup::Analytics())
        analytics->LogRewardedAd(AdTypeAnalytics::rewarded,
                                 _isFreeRoam ? AdRewardedPlacementAnalytics::repair_free_roam : AdRewardedPlacementAnalytics::repair_level,
                                 AdStateAnalytics::seen);
}

void WarningUIController::Hide() {
    _isActive = false;
    UIComponent::Hide();
    if (Engine::Canvas* c = canvas.Get()) c->SetEnabled(false);
}

}  // namespace Korvanta
