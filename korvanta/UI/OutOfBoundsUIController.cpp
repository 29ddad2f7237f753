/*
 * Turns zone reports into a timer with two stages. Init stores an accepted report, then UpdateInit
 * counts the grace time up and, once Show has run, the countdown down. _isActive means a zone is
 * being timed and _isCountdownActive that the panel is up; Hide clears both, and the OnRespawn
 * event ends there too.
 */
#include "korvanta/UI/OutOfBoundsUIController.h"

#include <string>

#include "engine/UI/Canvas.h"
#include "engine/UI/Text.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/UI/ActiveRaceLookup.h"
#include "korvanta/UI/RaceViewExits.h"

namespace Korvanta {

bool OutOfBoundsUIController::Accepts(int id, bool isActive) const {
    if (id == 0) return isActive;             // zone 0 is left only through a respawn or a reset
    // _activeId starts at -1, so this test blocks nothing until a report from zone 0 has been
    // accepted.
    if (_activeId == 0) return false;         // zone 0 has locked the others out
    // Repeats are dropped: while zone 3 is being timed, a second entry compares true with true and
    // leaves the timers alone. After Hide, a new entry counts again.
    if (id == _activeId) return isActive != _isActive;
    return isActive;                          // another zone takes over only by an entry
}

void OutOfBoundsUIController::Init(int id, bool isActive, float waitTime, float duration, ShownCallback onOutOfBoundsUIActive) {
    EventManager::OnRespawn -= RespawnHandler();
    // Removing first keeps a single subscription however many reports arrive.
    EventManager::OnRespawn += RespawnHandler();
    if (!Accepts(id, isActive)) return;
    _waitTimer = 0;
    _onOutOfBoundsUIActive = std::move(onOutOfBoundsUIActive);
    _waitTime = waitTime;
    _countdownTimer = duration;
    _isActive = isActive;
    _activeId = id;
    _raceIndex = ActiveRaceLookup::RaceIndex();
    if (!isActive) Hide();
}

void OutOfBoundsUIController::UpdateInit(float deltaTime) {
    if (!_isActive) return;
    _waitTimer += deltaTime;
    // The wait timer stays past its limit, so the second test is what keeps Show from running
    // again every frame.
    if (_waitTime <= _waitTimer && !_isCountdownActive) Show();
    if (!_isCountdownActive) return;
    _countdownTimer -= deltaTime;
    // The cast drops the fraction, so 4.9 reads 4; the countdown ends once one second or less is
    // left.
    if (Engine::Text* text = timerText.Get()) text->SetText(std::to_string(static_cast<int>(_countdownTimer)));
    if (_countdownTimer <= 1.0f) {
        EventManager::Respawn(false);
        Hide();
    }
}

void OutOfBoundsUIController::Show() {
    UIComponent::Show();
    EventManager::OutOfBoundariesIsActive(true);
    // The stored callback can outlast the object that passed it, so its target is checked before
    // the call.
    if (_onOutOfBoundsUIActive && _onOutOfBoundsUIActive.IsTargetAlive()) _onOutOfBoundsUIActive(true);
    _isCountdownActive = true;
    if (Engine::Canvas* c = canvas.Get()) c->SetEnabled(true);
}

void OutOfBoundsUIController::Hide() {
    UIComponent::Hide();
    EventManager::OutOfBoundariesIsActive(false);
    if (_onOutOfBoundsUIActive && _onOutOfBoundsUIActive.IsTargetAlive()) _onOutOfBoundsUIActive(false);
    _isActive = false;
    _isCountdownActive = false;
    if (Engine::Canvas* c = canvas.Get()) c->SetEnabled(false);
    EventManager::OnRespawn -= RespawnHandler();
}

void OutOfBoundsUIController::OnRespawn(bool) { Hide(); }

void OutOfBoundsUIController::OnTimeIsUp() { EventManager::Respawn(false); }

void OutOfBoundsUIController::OnRestartButtonClick() {
    RaceViewExits::LogReplay(_raceIndex, LevelAnalytics::replay_bounds);
    Hide();
    EventManager::ResetVehiclePositionToCheckpoint();
    EventManager::ShowInterstitial(InterstitialType::OutOfBounds);
}

// Reports keep the respawn handler subscribed even when they are ignored; a scene left in that state
// must not leave it behind.
void OutOfBoundsUIController::OnDestroy() { EventManager::OnRespawn -= RespawnHandler(); }

}  // namespace Korvanta
