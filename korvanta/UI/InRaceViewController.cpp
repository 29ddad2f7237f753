/*
 * Routes the hub's events to the HUD's parts during a race. Show subscribes the handlers, Hide and
 * OnDestroy remove them, and UpdateInit steps the countdowns whether or not they show. Two flags
 * decide which message wins: an out-of-bounds countdown blocks the repair warning, and either flag
 * blocks the checkpoint banner. Init must run before Show, because the race info and the stuck
 * button read the globals it fetches, and the replay report uses the race index it stores.
 */
#include "korvanta/UI/InRaceViewController.h"

#include <string>

#include "engine/Objects/SceneObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Text.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/ScriptableObjects/RaceCategoryListHolderSO.h"
#include "korvanta/ScriptableObjects/RaceSO.h"
#include "korvanta/UI/ActiveRaceLookup.h"
#include "korvanta/UI/RaceViewExits.h"
#include "korvanta/UI/AdBreakUIController.h"
#include "korvanta/UI/Buttons/NitroButton.h"
#include "korvanta/UI/Buttons/RespawnButton.h"
#include "korvanta/UI/Buttons/RewardedButton.h"
#include "korvanta/UI/Buttons/SlowMotionButton.h"
#include "korvanta/UI/OutOfBoundsUIController.h"
#include "korvanta/UI/WarningUIController.h"

namespace Korvanta {

// An unset button is skipped. The lambdas passed in here take a ButtonController&, so a button
// type added to this list must derive from that class.
template <typename Step>
void InRaceViewController::ForEachButton(Step step) {
    if (NitroButton* b = nitroButton.Get()) step(*b);
    if (SlowMotionButton* b = slowMotionButton.Get()) step(*b);
    if (RewardedButton* b = repairButton.Get()) step(*b);
    if (RespawnButton* b = respawnButton.Get()) step(*b);
}

void InRaceViewController::Init() {
    ViewController::Init();
    _globalVariablesHolder = GlobalVariablesHolderSO::Instance();
    // The respawn button's Init fills the respawns: every race starts with the full count.
    ForEachButton([](ButtonController& b) { b.Init(); });
    _raceIndex = ActiveRaceLookup::RaceIndex();
    if (ActiveRaceLookup::IsFreeRoam())
        if (AdBreakUIController* adBreak = adBreakUIController.Get()) adBreak->Init();
}

void InRaceViewController::Show() {
    ViewController::Show();
    ForEachButton([](ButtonController& b) { b.Show(); });
    ShowRaceInfo();
    Subscribe();
}

void InRaceViewController::Hide() {
    ViewController::Hide();
    ForEachButton([](ButtonController& b) { b.Hide(); });
    Unsubscribe();
}

// The delegates carry this object's address, so they must leave the hub before it dies, even when
// the view was never hidden.
void InRaceViewController::OnDestroy() { Unsubscribe(); }

void InRaceViewController::UpdateInit(float deltaTime) {
    if (WarningUIController* warning = warningUIController.Get()) warning->UpdateInit(deltaTime);
    if (OutOfBoundsUIController* outOfBounds = outOfBoundsUIController.Get()) outOfBounds->UpdateInit(deltaTime);
    if (AdBreakUIController* adBreak = adBreakUIController.Get()) adBreak->UpdateInit(deltaTime);
}

// Switches the canvas component alone: the subscriptions and the countdowns in UpdateInit go on
// while it is off.
void InRaceViewController::SetCanvasVisibility(bool isActive) {
    if (Engine::Canvas* c = canvas.Get()) c->SetEnabled(isActive);
}

void InRaceViewController::HideCheckpointUI() {
    if (Engine::SceneObject* banner = checkpointUI.Get()) banner->SetActive(false);
}

void InRaceViewController::OnRestartButtonClick() {
    RaceViewExits::LogReplay(_raceIndex, LevelAnalytics::replay_stuck);
    // Taken down at the click, so the button cannot be pressed again until OnVehicleIsStuck brings
    // it back.
    if (Engine::SceneObject* button = restartButton.Get()) button->SetActive(false);
    EventManager::Respawn(false);
}

// Nothing in the game switches the race info on; it names the race for a designer's check.
void InRaceViewController::ShowRaceInfo() {
    GlobalVariablesHolderSO* globals = _globalVariablesHolder.Get();
    RaceSO* race = ActiveRaceLookup::Race();
    Engine::Text* text = raceInfoText.Get();
    if (!globals || !globals->IsRaceInfoTextActive() || !race || !text) return;
    RaceCategoryListHolderSO* category = race->RaceCategoryListHolder();
    const int position = category ? category->GetRaceIndex(race) : -1;
    // The asset's name is its file's, without the folder it lies in.
    const std::string& path = race->GetName();
    // The number shown is one above the index: position 4 reads "Race 5", and without a category
    // -1 reads "Race 0". For a name such as "Races/City3" the last slash is at 5, so the text
    // keeps "City3"; with no slash, npos + 1 wraps to 0 and the whole name stays.
    text->SetText("Race " + std::to_string(position + 1) + ", " + path.substr(path.find_last_of('/') + 1));
    text->GetSceneObject()->SetActive(true);
}

void InRaceViewController::Subscribe() {
    // Removing first keeps one entry per handler when Show runs twice without a Hide; a doubled
    // entry would run the handler twice per event.
    Unsubscribe();
    EventManager::OnVehicleDamaged += Engine::Delegate<void()>(this, &InRaceViewController::OnVehicleDamaged);
    EventManager::OnVehicleRepaired += Engine::Delegate<void()>(this, &InRaceViewController::OnVehicleRepaired);
    EventManager::OnOutOfBoundaries += Engine::Delegate<void(int, bool, float)>(this, &InRaceViewController::OnOutOfBoundaries);
    EventManager::OnVehicleIsStuck += Engine::Delegate<void()>(this, &InRaceViewController::OnVehicleIsStuck);
    EventManager::OnAdBreak += Engine::Delegate<void()>(this, &InRaceViewController::OnAdBreak);
    EventManager::OnCheckpoint += Engine::Delegate<void(int)>(this, &InRaceViewController::OnCheckpoint);
}

// Must mirror Subscribe line by line: a handler added only there would still be called after Hide.
void InRaceViewController::Unsubscribe() {
    EventManager::OnVehicleDamaged -= Engine::Delegate<void()>(this, &InRaceViewController::OnVehicleDamaged);
    EventManager::OnVehicleRepaired -= Engine::Delegate<void()>(this, &InRaceViewController::OnVehicleRepaired);
    EventManager::OnOutOfBoundaries -= Engine::Delegate<void(int, bool, float)>(this, &InRaceViewController::OnOutOfBoundaries);
    EventManager::OnVehicleIsStuck -= Engine::Delegate<void()>(this, &InRaceViewController::OnVehicleIsStuck);
    EventManager::OnAdBreak -= Engine::Delegate<void()>(this, &InRaceViewController::OnAdBreak);
    EventManager::OnCheckpoint -= Engine::Delegate<void(int)>(this, &InRaceViewController::OnCheckpoint);
}

void InRaceViewController::OnVehicleDamaged() {
    // Damage reported during an out-of-bounds countdown is dropped, not queued, and does not set
    // the flag either.
    if (_isOutOfBoundariesUIActive) return;
    _isWarningUIActive = true;  // also when the warning refuses: banners wait for the next repair
    if (WarningUIController* warning = warningUIController.Get()) warning->Init(WarningDuration);
}

void InRaceViewController::OnVehicleRepaired() {
    // Only the repair event clears this flag. OnOutOfBoundsUIActive and OnAdBreak hide the warning
    // but leave it set, so checkpoint banners stay away until the repair.
    _isWarningUIActive = false;
    if (WarningUIController* warning = warningUIController.Get()) warning->Hide();
    if (Engine::SceneObject* button = restartButton.Get()) button->SetActive(false);
}

void InRaceViewController::OnOutOfBoundaries(int id, bool isActive, float waitTime) {
    // Set from the zone event itself, even with no countdown linked, so OnVehicleDamaged and
    // OnCheckpoint do not depend on what is on screen.
    _isOutOfBoundariesUIActive = isActive;
    if (OutOfBoundsUIController* outOfBounds = outOfBoundsUIController.Get())
        outOfBounds->Init(id, isActive, waitTime, OutOfBoundsDuration,
                          OutOfBoundsUIController::ShownCallback(this, &InRaceViewController::OnOutOfBoundsUIActive));
}

void InRaceViewController::OnOutOfBoundsUIActive(bool isActive) {
    if (!isActive) return;
    if (WarningUIController* warning = warningUIController.Get()) warning->Hide();
}

void InRaceViewController::OnVehicleIsStuck() {
    GlobalVariablesHolderSO* globals = _globalVariablesHolder.Get();
    // The button is offered only while respawns remain; missing globals count as none left.
    if (!globals || globals->CurrentRespawnCount() <= 0) return;
    if (Engine::SceneObject* button = restartButton.Get()) button->SetActive(true);
}

void InRaceViewController::OnAdBreak() {
    if (WarningUIController* warning = warningUIController.Get()) warning->Hide();
}

void InRaceViewController::OnCheckpoint(int index) {
    // Index 0 gets no banner. A checkpoint passed while either message flag is set is skipped, not
    // shown later.
    if (index == 0 || _isWarningUIActive || _isOutOfBoundariesUIActive) return;
    RaceSO* race = ActiveRaceLookup::Race();
    if (!race || race->RaceLength() != RaceLength::Long) return;
    Engine::SceneObject* banner = checkpointUI.Get();
    if (!banner) return;
    banner->SetActive(true);
    Invoke([this] { HideCheckpointUI(); }, CheckpointBannerDuration, HideCheckpointUIKey);
}

}  // namespace Korvanta
