/*
 * Gives the game's parts one place to raise events without knowing who listens. Each method passes
 * its arguments unchanged to the event that has its name with "On" in front, and does nothing
 * else: it checks no argument, keeps no record of the raise and triggers no second event.
 * Sequences such as a request followed by its result therefore depend on callers raising both. Two
 * methods are queries and return what their event's Invoke returns.
 */
#include "korvanta/Core/EventManager.h"

namespace Korvanta {

// The pointer is forwarded without a null check, as in the other methods that take one, so
// subscribers receive exactly what the caller passed.
void EventManager::MainMenuManagerEnabled(MainMenuManager* mainMenuManager) {
    OnMainMenuManagerEnabled.Invoke(mainMenuManager);
}

void EventManager::RacingManagerEnabled(RacingManager* racingManager) {
    OnRacingManagerEnabled.Invoke(racingManager);
}

void EventManager::BaseTrackSceneLoaded(BaseTrackManager* baseTrackManager) {
    OnBaseTrackSceneLoaded.Invoke(baseTrackManager);
}

void EventManager::AdditiveTrackSceneLoaded(AdditiveTrackManager* additiveTrackManager) {
    OnAdditiveTrackSceneLoaded.Invoke(additiveTrackManager);
}

// Does not raise OnRaceFinish; ending the race takes a separate call to RaceFinish.
void EventManager::RaceObjectiveCompleted() {
    OnRaceObjectiveCompleted.Invoke();
}

// The flag and the finish type are not checked against each other, so the caller must pass a pair
// that agrees.
void EventManager::RaceFinish(bool isCompleted, RaceFinishType raceFinishType) {
    OnRaceFinish.Invoke(isCompleted, raceFinishType);
}

void EventManager::GarageManagerEnabled(GarageManager* garageManager) {
    OnGarageManagerEnabled.Invoke(garageManager);
}

// Only announces the request. Nothing is spawned here, and OnVehicleSpawned is raised by a
// separate call to VehicleSpawned.
void EventManager::VehicleSpawnRequest(VehicleDatabaseSO* vehicleToSpawn) {
    OnVehicleSpawnRequest.Invoke(vehicleToSpawn);
}

void EventManager::VehicleReleaseRequest() {
    OnVehicleReleaseRequest.Invoke();
}

void EventManager::RestartRace() {
    OnRestartRace.Invoke();
}

void EventManager::BoosterArea(bool isEnter) {
    OnBoosterArea.Invoke(isEnter);
}

void EventManager::JumpArea() {
    OnJumpArea.Invoke();
}

void EventManager::VehicleSpawned(VehicleManager* vehicleManager) {
    OnVehicleSpawned.Invoke(vehicleManager);
}

// One event serves both the start and the end of use, so a subscriber must look at the flag rather
// than treat each raise as a start.
void EventManager::NitroUsing(bool isUsing) {
    OnNitroUsing.Invoke(isUsing);
}

// The amount is not clamped, so a zero or negative value would reach subscribers as it is.
void EventManager::NitroItemCollected(float boostAmountInSeconds) {
    OnNitroItemCollected.Invoke(boostAmountInSeconds);
}

void EventManager::NextRace() {
    OnNextRace.Invoke();
}

void EventManager::StartOver() {
    OnStartOver.Invoke();
}

void EventManager::SkipRace() {
    OnSkipRace.Invoke();
}

void EventManager::ChangeCamera() {
    OnChangeCamera.Invoke();
}

void EventManager::PlayCinematic() {
    OnPlayCinematic.Invoke();
}

void EventManager::SkipCinematic() {
    OnSkipCinematic.Invoke();
}

void EventManager::PauseTime() {
    OnPauseTime.Invoke();
}

void EventManager::VehicleDamaged() {
    OnVehicleDamaged.Invoke();
}

void EventManager::VehicleRepaired() {
    OnVehicleRepaired.Invoke();
}

void EventManager::GarageViewShow() {
    OnGarageViewShow.Invoke();
}

void EventManager::GarageViewHide() {
    OnGarageViewHide.Invoke();
}

void EventManager::ActivateTrackFinishCamera() {
    OnActivateTrackFinishCamera.Invoke();
}

void EventManager::PauseGarageCrashSimulation() {
    OnPauseGarageCrashSimulation.Invoke();
}

void EventManager::PlayGarageCrashSimulation() {
    OnPlayGarageCrashSimulation.Invoke();
}

void EventManager::LoadingPopupHide() {
    OnLoadingPopupHide.Invoke();
}

void EventManager::CameraUnfollow(bool isUnfollow) {
    OnCameraUnfollow.Invoke(isUnfollow);
}

// Separate from OnOutOfBoundariesIsActive, which carries the flag alone. Raising one does not
// raise the other, so a subscriber to just one of them misses calls made to the other.
void EventManager::OutOfBoundaries(int id, bool isActive, float waitTime) {
    OnOutOfBoundaries.Invoke(id, isActive, waitTime);
}

void EventManager::OutOfBoundariesIsActive(bool isActive) {
    OnOutOfBoundariesIsActive.Invoke(isActive);
}

void EventManager::VehicleIsStuck() {
    OnVehicleIsStuck.Invoke();
}

void EventManager::ShowInterstitial(InterstitialType interstitialType) {
    OnShowInterstitial.Invoke(interstitialType);
}

// Returns nothing, so the outcome has to come back through RewardedResult.
void EventManager::ShowRewarded(RewardedType rewardedType) {
    OnShowRewarded.Invoke(rewardedType);
}

// Repeats the rewarded type next to the outcome, so a subscriber can tell which request the result
// belongs to and ignore the others.
void EventManager::RewardedResult(RewardedType rewardedType, bool isSuccess) {
    OnRewardedResult.Invoke(rewardedType, isSuccess);
}

void EventManager::AppPlatformInitialized() {
    OnAppPlatformInitialized.Invoke();
}

void EventManager::RemoteConfigFetch(bool value) {
    OnRemoteConfigFetch.Invoke(value);
}

void EventManager::ShowRaceModeUnlockPopup(int raceCategoryIndex) {
    OnShowRaceModeUnlockPopup.Invoke(raceCategoryIndex);
}

void EventManager::AdCompleted() {
    OnAdCompleted.Invoke();
}

void EventManager::SlowTime(bool isActive) {
    OnSlowTime.Invoke(isActive);
}

// The quality level is not range-checked here; a subscriber that uses it as an index must check it
// first.
void EventManager::SettingsChanged(int qualityLevel) {
    OnSettingsChanged.Invoke(qualityLevel);
}

// A query, not a notification: the answer is the value the event returns, so it depends on what is
// subscribed.
bool EventManager::IsInterstitialAvailable() {
    return OnIsInterstitialAvailable.Invoke();
}

// Answers in the same way as IsInterstitialAvailable, but through its own event, so the two can
// differ.
bool EventManager::IsRewardedAvailable() {
    return OnIsRewardedAvailable.Invoke();
}

void EventManager::RewardedReady() {
    OnRewardedReady.Invoke();
}

void EventManager::ResetVehiclePositionToCheckpoint() {
    OnResetVehiclePositionToCheckpoint.Invoke();
}

void EventManager::AdBreak() {
    OnAdBreak.Invoke();
}

// The flag travels with the request and is not acted on here; the respawn count has its own event,
// raised by RefreshRespawnCount.
void EventManager::Respawn(bool isExtraChance) {
    OnRespawn.Invoke(isExtraChance);
}

void EventManager::RefreshRespawnCount() {
    OnRefreshRespawnCount.Invoke();
}

// The index is passed on without checks for range, order or repeats, so reaching the same
// checkpoint twice can raise the event twice.
void EventManager::Checkpoint(int index) {
    OnCheckpoint.Invoke(index);
}

}  // namespace Korvanta
