/*
 * Runs two timers in turn: a play timer up to the remote interval, then a countdown that ends in
 * the interstitial request. UpdateInit drives both, Show starts the countdown and Hide ends it.
 * The play timer goes on growing during the countdown, but the active flag keeps it from opening a
 * second one.
 */
#include "korvanta/UI/AdBreakUIController.h"

#include <string>

#include "engine/UI/Canvas.h"
#include "engine/UI/Text.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"

namespace Korvanta {

void AdBreakUIController::Init() {
    UIComponent::Init();
    GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance();
    _adTimerLimit = globals ? static_cast<float>(globals->GetRemoteValue<int>(IntervalKey)) : 0.0f;
    _countdownTimer = CountdownStart;
    _adTimer = 0;
}

void AdBreakUIController::UpdateInit(float deltaTime) {
    if (!IsInit()) return;
    UIComponent::UpdateInit(deltaTime);
    _adTimer += deltaTime;
    if (_adTimer >= _adTimerLimit && !_isCountdownActive) {
        // Without a ready interstitial the next attempt waits a whole interval.
        if (EventManager::IsInterstitialAvailable()) Show();
        else _adTimer = 0;
    }
    // Tested again rather than joined by an else, so a countdown opened just above loses its first
    // frame time in this same step.
    if (!_isCountdownActive) return;
    _countdownTimer -= deltaTime;
    // The cast cuts the fraction off: a 0.02 s frame takes 4.0 to 3.98, shown as "3".
    if (Engine::Text* text = timerText.Get()) text->SetText(std::to_string(static_cast<int>(_countdownTimer)));
    if (_countdownTimer <= 1.0f) {
        _countdownTimer = CountdownStart;
        // Without this reset the next step would still be past the interval and could open another
        // countdown.
        _adTimer = 0;
        EventManager::ShowInterstitial(InterstitialType::FreeRoam);
        Hide();
    }
}

void AdBreakUIController::Show() {
    UIComponent::Show();
    _isCountdownActive = true;
    if (Engine::Canvas* c = canvas.Get()) c->SetEnabled(true);
    EventManager::AdBreak();
}

void AdBreakUIController::Hide() {
    UIComponent::Hide();
    _isCountdownActive = false;
    if (Engine::Canvas* c = canvas.Get()) c->SetEnabled(false);
}

void AdBreakUIController::ResetTimers() {
    _countdownTimer = CountdownStart;
    _adTimer = 0;
}

void AdBreakUIController::OnCountdownIsOver() {
    ResetTimers();
    EventManager::ShowInterstitial(InterstitialType::FreeRoam);
}

}  // namespace Korvanta
