/*
 * Runs the garage screen around one number, the current vehicle index. Card clicks and the next
 * and previous buttons change it, and the showroom vehicle, the selection frame and the play and
 * ad buttons then follow from it. Show spawns the cards and starts listening for ad results; Hide
 * saves the index, returns the cards and stops listening. A watched ad comes back through
 * OnRewardedResult, which credits the current vehicle. Init has to run before Show, since it fills
 * the vehicle list.
 */
#include "korvanta/UI/GarageViewController.h"

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Animation/TweenAnimation.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScreenGraph.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Text.h"
#include "korvanta/Analytics/AnalyticsManager.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/Helper/GameEventNameStrings.h"
#include "korvanta/Helper/TemplatePoolExtensions.h"
#include "korvanta/ScriptableObjects/ActiveRaceHolderSO.h"
#include "korvanta/ScriptableObjects/AllVehiclesHolderSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/UI/Buttons/BackButton.h"
#include "korvanta/UI/Buttons/VehicleCardButton.h"
#include "korvanta/UI/ElementBaseInstantiationHelper.h"
#include "korvanta/UI/LayoutHelperManager.h"
#include "korvanta/UI/RaceStarter.h"
#include "korvanta/UI/ScrollListCentring.h"
#include "korvanta/UI/ViewAnimations.h"

namespace Korvanta {

namespace {
// Builds the delegate from the same view and method each time, so the one passed for removal
// matches the one that was added.
Engine::Delegate<void(RewardedType, bool)> ResultHandler(GarageViewController* view, void (GarageViewController::*handler)(RewardedType, bool)) {
    return {view, handler};
}
}  // namespace

void GarageViewController::Init() {
    ViewController::Init();
    if (AllVehiclesHolderSO* vehicles = AllVehiclesHolderSO::Instance()) _vehicles = vehicles->VehicleDatabases();
    ReferenceManager* refs = ReferenceManager::Instance();
    _activeRaceHolder = refs ? refs->ActiveRaceHolder() : nullptr;
    _globalVariables = GlobalVariablesHolderSO::Instance();
    // The clamped answer: a saved index beyond a shortened vehicle list reads as the first vehicle.
    if (const GlobalVariablesHolderSO* globals = _globalVariables.Get()) _currentVehicleIndex = globals->SelectedVehicleId();
    if (BackButton* back = backButton.Get()) back->Init();
}

// Also guards the modulo in the next and previous handlers, which would divide by zero with no
// vehicles.
bool GarageViewController::HasVehicles() const {
    if (!_vehicles.empty()) return true;
    Engine::Log::Error(GetSceneObject()->GetName() + ": the garage has no vehicles to show");
    return false;
}

// Null when the index is out of range or the entry is gone, so callers must allow for it.
VehicleDatabaseSO* GarageViewController::ActiveVehicle() const {
    return _currentVehicleIndex < _vehicles.size() ? _vehicles[_currentVehicleIndex].Get() : nullptr;
}

void GarageViewController::Show() {
    ViewController::Show();
    EventManager::PauseGarageCrashSimulation();
    if (BackButton* back = backButton.Get()) back->Show();
    if (!HasVehicles()) return;
    ShowVehicle();
    SpawnCards();
    // The layout is run once the cards exist, and the list is put at its left end, before
    // CentreList moves it to the current card.
    if (LayoutHelperManager* layout = layoutHelperManager.Get()) layout->EnableAndDisableLayoutImmediately();
    if (Engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetHorizontalNormalizedPosition(0.0f);
    MarkSelected();
    SetButtons();
    CentreList();
    ViewAnimations::Play(animations, false);
    if (Engine::TweenAnimation* entry = scrollViewAnimation.Get()) {
        if (Engine::ScrollRect* scroll = scrollRect.Get()) scroll->movementType = Engine::ScrollRect::MovementType::Unrestricted;
        entry->RecreateTweenAndPlay();
    }
    // Removed before it is added, so two shows with no hide between them leave one subscription
    // and an ad is credited once.
    EventManager::OnRewardedResult -= ResultHandler(this, &GarageViewController::OnRewardedResult);
    EventManager::OnRewardedResult += ResultHandler(this, &GarageViewController::OnRewardedResult);
}

void GarageViewController::Hide() {
    ViewController::Hide();
    // Stored before the showroom starts again: its crash loop puts the saved vehicle on the stand
    // when none stands there, and a vehicle picked a moment ago may still be on its way.
    if (GlobalVariablesHolderSO* globals = _globalVariables.Get()) {
        globals->SetSelectedVehicleId(_currentVehicleIndex);
        globals->SaveInstant();
    }
    EventManager::PlayGarageCrashSimulation();
    if (BackButton* back = backButton.Get()) back->Hide();
    DespawnCards();
    EventManager::OnRewardedResult -= ResultHandler(this, &GarageViewController::OnRewardedResult);
}

void GarageViewController::ShowVehicle() {
    VehicleDatabaseSO* vehicle = ActiveVehicle();
    // A locked vehicle is shown and put in the holder too; SetButtons is what hides the play
    // button for it.
    if (ActiveRaceHolderSO* holder = _activeRaceHolder.Get()) holder->SetVehicle(vehicle);
    EventManager::VehicleSpawnRequest(vehicle);
}

void GarageViewController::SpawnCards() {
    Helper::TemplatePoolExtensions::CreateTemplatePool(cardTemplate, Engine::PoolNotificationType::None, "");
    Engine::Transform* list = scrollViewContent ? scrollViewContent->GetTransform() : nullptr;
    _vehicleCardButtons.clear();
    for (std::uint32_t i = 0; i < _vehicles.size(); ++i) {
        VehicleDatabaseSO* vehicle = _vehicles[i].Get();
        VehicleCardButton* card = ElementBaseInstantiationHelper::InstantiateElementBaseOnPool<VehicleCardButton>(
            cardTemplate,
            [this, i, vehicle](VehicleCardButton& c) {
                c.Init(i, vehicle, VehicleCardButton::OnVehicleSelected(this, &GarageViewController::OnVehicleSelected));
            },
            list, true);
        // A failed spawn is kept as an empty entry, so the later cards stay at the index of their
        // vehicle, which MarkSelected and OnRewardedResult rely on.
        _vehicleCardButtons.emplace_back(card);
    }
}

void GarageViewController::DespawnCards() {
    for (const auto& card : _vehicleCardButtons)
        if (card) ElementBaseInstantiationHelper::DeSpawnElementBaseOnPool(card.Get(), true);
    _vehicleCardButtons.clear();
}

void GarageViewController::MarkSelected() {
    for (const auto& card : _vehicleCardButtons)
        if (card) card->SetNotSelected();
    if (_currentVehicleIndex < _vehicleCardButtons.size())
        if (VehicleCardButton* card = _vehicleCardButtons[_currentVehicleIndex].Get()) card->SetSelected();
}

void GarageViewController::SetButtons() {
    const VehicleDatabaseSO* vehicle = ActiveVehicle();
    const bool unlocked = vehicle && vehicle->IsUnlocked();
    if (playButton) playButton->SetActive(unlocked);
    // The opposite of the play button: with no vehicle the ad button is switched on and its count
    // text stays as it was.
    if (rewardedButton) rewardedButton->SetActive(!unlocked);
    if (rewardedButton && rewardedButton->ActiveInHierarchy() && adCountText && vehicle)
        adCountText->SetText(std::to_string(vehicle->WatchedAdCount()) + "/" + std::to_string(vehicle->RequiredAdCountToUnlock()));
}

void GarageViewController::CentreList() {
    if (scrollViewViewport && scrollViewContent)
        ScrollListCentring::CentreOn(*scrollViewViewport, *scrollViewContent, static_cast<int>(_currentVehicleIndex));
}

// Unlike the next and previous handlers, this leaves the list where it is, so the clicked card
// does not move under the player.
void GarageViewController::OnVehicleSelected(std::uint32_t index) {
    if (index >= _vehicles.size()) return;
    _currentVehicleIndex = index;
    ShowVehicle();
    MarkSelected();
    SetButtons();
}

void GarageViewController::OnNextVehicleButtonClick() {
    if (!HasVehicles()) return;
    // Wraps at the end: with 5 vehicles, index 4 goes to 0.
    _currentVehicleIndex = (_currentVehicleIndex + 1) % static_cast<std::uint32_t>(_vehicles.size());
    ShowVehicle();
    MarkSelected();
    SetButtons();
    CentreList();
}

void GarageViewController::OnPreviousVehicleButtonClick() {
    if (!HasVehicles()) return;
    const auto count = static_cast<std::uint32_t>(_vehicles.size());
    // The count is added before 1 is taken off because the index is unsigned: at 0 of 5, (0 + 5 -
    // 1) % 5 gives 4, while 0 - 1 would wrap to a huge number.
    _currentVehicleIndex = (_currentVehicleIndex + count - 1) % count;
    ShowVehicle();
    MarkSelected();
    SetButtons();
    CentreList();
}

void GarageViewController::OnPlayButtonClick() {
    const ActiveRaceHolderSO* holder = _activeRaceHolder.Get();
    // With a race in the holder, the vehicle was the last choice needed. Without one, the flag
    // records that the vehicle is chosen and the modes come next; the free-roam card reads it to
    // avoid a second trip to the garage.
    if (holder && holder->Race()) {
        RaceStarter::StartRace();
        return;
    }
    if (GlobalVariablesHolderSO* globals = _globalVariables.Get()) globals->SetIsVehicleSelectedFromGarageInMainMenu(true);
    Engine::ScreenGraph::SendGameEvent(Helper::GameEventNameStrings::OnGoToModes);
}

void GarageViewController::OnFreeButtonClick() {
    const VehicleDatabaseSO* vehicle = ActiveVehicle();
    if (!vehicle) return;
    // Logged as one above the watched count, since the ad asked for is not counted yet: with 1
    // watched, the click is logged as 2.
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogCarUnlock(vehicle->ID(), vehicle->WatchedAdCount() + 1, CarUnlockAnalytics::click);
    EventManager::ShowRewarded(RewardedType::VehicleUnlock);
}

void GarageViewController::OnRewardedResult(RewardedType type, bool isSuccess) {
    // Results of other rewarded types and failed ads arrive here as well and must not count
    // towards the unlock.
    if (type != RewardedType::VehicleUnlock || !isSuccess) return;
    VehicleDatabaseSO* vehicle = ActiveVehicle();
    if (!vehicle) return;
    vehicle->WatchedAnAd();
    // Tested after the new ad is credited, so with 3 required the one that brings the count to 3
    // unlocks. The card set its lock at spawn and has to be told to read it again.
    if (vehicle->WatchedAdCount() >= vehicle->RequiredAdCountToUnlock()) {
        vehicle->SetUnlockStatus(true);
        if (_currentVehicleIndex < _vehicleCardButtons.size())
            if (VehicleCardButton* card = _vehicleCardButtons[_currentVehicleIndex].Get()) card->SetLockPanel();
    }
    // Saved after each credited ad and not just at the unlock, so progress such as 1 of 3 is kept.
    if (AllVehiclesHolderSO* vehicles = AllVehiclesHolderSO::Instance()) vehicles->SaveInstant();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogCarUnlock(vehicle->ID(), vehicle->WatchedAdCount(), CarUnlockAnalytics::watched);
    SetButtons();
}

void GarageViewController::OnBackButtonClick() { EventManager::ShowInterstitial(InterstitialType::GarageBack); }

void GarageViewController::OnScrollViewAnimationComplete() {
    if (Engine::ScrollRect* scroll = scrollRect.Get()) scroll->movementType = Engine::ScrollRect::MovementType::Elastic;
}

}  // namespace Korvanta
