/*
 * Gives one button two uses, chosen by the respawn count in the shared globals: a respawn while
 * some are left, a refill video when none is. SetUI draws the state and then calls SetButton,
 * which decides whether the button can be pressed. Shows, count events and a successful refill all
 * lead to SetUI. Init has to come first, as it fetches the globals the others read.
 */
#include "korvanta/UI/Buttons/RespawnButton.h"

#include <string>

#include "engine/Objects/SceneObject.h"
#include "engine/UI/Text.h"
#include "korvanta/Analytics/AnalyticsManager.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"

namespace Korvanta {

namespace {
Engine::Delegate<void(RewardedType, bool)> ResultHandler(RespawnButton* button, void (RespawnButton::*handler)(RewardedType, bool)) {
    return {button, handler};
}
}  // namespace

void RespawnButton::Init() {
    RewardedButton::Init();
    _globalVariablesHolder = GlobalVariablesHolderSO::Instance();
    // Writes to the shared globals, so a second call during a race would give spent respawns back.
    if (GlobalVariablesHolderSO* globals = _globalVariablesHolder.Get()) globals->SetCurrentRespawnCount(globals->MaxRespawnCount());
}

void RespawnButton::Show() {
    RewardedButton::Show();
    EventManager::OnRefreshRespawnCount -= Engine::Delegate<void()>(this, &RespawnButton::SetUI);
    EventManager::OnRefreshRespawnCount += Engine::Delegate<void()>(this, &RespawnButton::SetUI);
    SetUI();
}

void RespawnButton::Hide() {
    RewardedButton::Hide();
    EventManager::OnRefreshRespawnCount -= Engine::Delegate<void()>(this, &RespawnButton::SetUI);
    EventManager::OnRewardedResult -= ResultHandler(this, &RespawnButton::OnRewardedResult);
}

void RespawnButton::SetUI() {
    const GlobalVariablesHolderSO* globals = _globalVariablesHolder.Get();
    if (!globals) return;
    if (globals->CurrentRespawnCount() <= 0) {
        if (countArea) countArea->SetActive(false);
        if (refillArea) refillArea->SetActive(true);
        SetButton();
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->LogRewardedAd(AdTypeAnalytics::rewarded, AdRewardedPlacementAnalytics::reset, AdStateAnalytics::seen);
        return;
    }
    if (countArea) countArea->SetActive(true);
    if (refillArea) refillArea->SetActive(false);
    if (Engine::Text* text = countText.Get())
        text->SetText(std::to_string(globals->CurrentRespawnCount()) + "/" + std::to_string(globals->MaxRespawnCount()));
    // Refilled by the extra chance after it was switched off for want of a video: with respawns in
    // hand it works again at once.
    SetButton();
}

void RespawnButton::SetButton() {
    const GlobalVariablesHolderSO* globals = _globalVariablesHolder.Get();
    if (globals && globals->CurrentRespawnCount() != 0) {
        if (notAvailablePanel) notAvailablePanel->SetActive(false);
        SetInteractable(true);
        return;
    }
    // With no respawns left, video readiness decides. The base's re-check comes back through this
    // override, so a count refilled during the wait takes the early return above and ends the
    // series.
    RewardedButton::SetButton();
}

void RespawnButton::OnClick() {
    PlayDefaultClickSound();
    const GlobalVariablesHolderSO* globals = _globalVariablesHolder.Get();
    if (globals && globals->CurrentRespawnCount() > 0) {
        // The count is not touched here; the text changes when OnRefreshRespawnCount calls SetUI.
        EventManager::Respawn(false);
        return;
    }
    // Removed first, so repeated clicks still leave a single subscription.
    EventManager::OnRewardedResult -= ResultHandler(this, &RespawnButton::OnRewardedResult);
    EventManager::OnRewardedResult += ResultHandler(this, &RespawnButton::OnRewardedResult);
    EventManager::ShowRewarded(RewardedType::RespawnRefill);
}

void RespawnButton::OnRewardedResult(RewardedType type, bool isSuccess) {
    if (type != RewardedType::RespawnRefill || !isSuccess) return;
    // The count is set before SetUI reads it: with a maximum of 3, SetUI then finds 3, shows "3/3"
    // and makes the button pressable.
    if (GlobalVariablesHolderSO* globals = _globalVariablesHolder.Get()) globals->SetCurrentRespawnCount(globals->MaxRespawnCount());
    SetUI();
    EventManager::ResetVehiclePositionToCheckpoint();
}

}  // namespace Korvanta
