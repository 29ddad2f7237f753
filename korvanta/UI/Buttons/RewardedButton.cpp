#include "korvanta/UI/Buttons/RewardedButton.h"

#include "engine/Objects/SceneObject.h"
#include "korvanta/Core/EventManager.h"

namespace Korvanta {

void RewardedButton::Show() {
    ButtonController::Show();
    _checkCount = 0;
    SetButton();
    EventManager::OnRewardedReady -= Engine::Delegate<void()>(this, &RewardedButton::OnRewardedReady);
    EventManager::OnRewardedReady += Engine::Delegate<void()>(this, &RewardedButton::OnRewardedReady);
}

void RewardedButton::Hide() {
    ButtonController::Hide();
    EventManager::OnRewardedReady -= Engine::Delegate<void()>(this, &RewardedButton::OnRewardedReady);
}

void RewardedButton::OnRewardedReady() { SetButton(); }

void RewardedButton::SetButton() {
    const bool available = EventManager::IsRewardedAvailable();
    SetInteractable(available);
    if (notAvailablePanel) notAvailablePanel->SetActive(!available);
    // An inactive button is out of the player's sight: no routine could run on it, and its next
    // show starts a new series.
    if (!available && _checkCount < MaxCheckCount && GetSceneObject()->ActiveInHierarchy()) StartRoutine(Recheck());
}

Engine::Routine RewardedButton::Recheck() {
    co_await _checkTime;
    ++_checkCount;
    SetButton();
}

}  // namespace Korvanta
