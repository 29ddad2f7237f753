#pragma once

#include "engine/Core/Event.h"
// Handlers are mostly bound to objects (held weakly), so users of the hub get Engine::Object here.
#include "engine/Objects/Object.h"
#include "korvanta/InRace/RaceFinishType.h"
#include "korvanta/ThirdParty/InterstitialType.h"
#include "korvanta/ThirdParty/RewardedType.h"

namespace Korvanta {

class MainMenuManager;
class RacingManager;
class BaseTrackManager;
class AdditiveTrackManager;
class GarageManager;
class VehicleDatabaseSO;
class VehicleManager;

// The game's static event hub: components that hold no reference to each other signal through it.
// Every list is an Engine::Event (ordered, lock-free subscribe/unsubscribe from any thread, a raise
// calls the list as it stood when the raise began). Nothing here is caught: a handler that throws
// ends that raise and the exception reaches the raiser. A handler bound to an object that has been
// destroyed is skipped and dropped rather than called on freed memory.
//
// Subscribe with `EventManager::OnX += Engine::Delegate<...>(this, &Me::Handler)` and unsubscribe
// with the same delegate. The lists are constant-initialised, so a static initialiser may subscribe.
//
// Scene roots and other objects travel as raw pointers: a handler uses them during the call and
// keeps an Engine::Ref if it needs them later.
class EventManager {
public:
    EventManager() = delete;

    // Scene roots announcing themselves when enabled.
    static constinit inline Engine::Event<void(MainMenuManager*)> OnMainMenuManagerEnabled;
    static constinit inline Engine::Event<void(RacingManager*)> OnRacingManagerEnabled;
    static constinit inline Engine::Event<void(BaseTrackManager*)> OnBaseTrackSceneLoaded;
    static constinit inline Engine::Event<void(AdditiveTrackManager*)> OnAdditiveTrackSceneLoaded;
    static constinit inline Engine::Event<void()> OnRaceObjectiveCompleted;
    static constinit inline Engine::Event<void(bool, RaceFinishType)> OnRaceFinish;
    static constinit inline Engine::Event<void(GarageManager*)> OnGarageManagerEnabled;
    static constinit inline Engine::Event<void(VehicleDatabaseSO*)> OnVehicleSpawnRequest;
    static constinit inline Engine::Event<void()> OnVehicleReleaseRequest;
    static constinit inline Engine::Event<void()> OnRestartRace;
    static constinit inline Engine::Event<void(bool)> OnBoosterArea;
    static constinit inline Engine::Event<void()> OnJumpArea;
    static constinit inline Engine::Event<void(VehicleManager*)> OnVehicleSpawned;
    static constinit inline Engine::Event<void(bool)> OnNitroUsing;
    static constinit inline Engine::Event<void(float)> OnNitroItemCollected;
    static constinit inline Engine::Event<void()> OnNextRace;
    static constinit inline Engine::Event<void()> OnStartOver;
    static constinit inline Engine::Event<void()> OnSkipRace;
    static constinit inline Engine::Event<void()> OnChangeCamera;
    static constinit inline Engine::Event<void()> OnPlayCinematic;
    static constinit inline Engine::Event<void()> OnSkipCinematic;
    static constinit inline Engine::Event<void()> OnPauseTime;
    static constinit inline Engine::Event<void()> OnVehicleDamaged;
    static constinit inline Engine::Event<void()> OnVehicleRepaired;
    static constinit inline Engine::Event<void()> OnGarageViewShow;
    static constinit inline Engine::Event<void()> OnGarageViewHide;
    static constinit inline Engine::Event<void()> OnActivateTrackFinishCamera;
    static constinit inline Engine::Event<void()> OnPauseGarageCrashSimulation;
    static constinit inline Engine::Event<void()> OnPlayGarageCrashSimulation;
    static constinit inline Engine::Event<void()> OnLoadingPopupHide;
    static constinit inline Engine::Event<void(bool)> OnCameraUnfollow;
    static constinit inline Engine::Event<void(int, bool, float)> OnOutOfBoundaries;
    static constinit inline Engine::Event<void(bool)> OnOutOfBoundariesIsActive;
    static constinit inline Engine::Event<void()> OnVehicleIsStuck;
    static constinit inline Engine::Event<void(InterstitialType)> OnShowInterstitial;
    static constinit inline Engine::Event<void(RewardedType)> OnShowRewarded;
    static constinit inline Engine::Event<void(RewardedType, bool)> OnRewardedResult;
    // Raised on the main thread once the app platform's dependency check (which ends on a worker
    // thread) has been handed over through the dispatcher.
    static constinit inline Engine::Event<void()> OnAppPlatformInitialized;
    static constinit inline Engine::Event<void(bool)> OnRemoteConfigFetch;
    static constinit inline Engine::Event<void(int)> OnShowRaceModeUnlockPopup;
    static constinit inline Engine::Event<void()> OnAdCompleted;
    static constinit inline Engine::Event<void(bool)> OnSlowTime;
    static constinit inline Engine::Event<void(int)> OnSettingsChanged;
    // Queries: the last handler's answer counts; nobody subscribed answers false.
    static constinit inline Engine::Event<bool()> OnIsInterstitialAvailable;
    static constinit inline Engine::Event<bool()> OnIsRewardedAvailable;
    static constinit inline Engine::Event<void()> OnRewardedReady;
    static constinit inline Engine::Event<void()> OnResetVehiclePositionToCheckpoint;
    static constinit inline Engine::Event<void()> OnAdBreak;
    static constinit inline Engine::Event<void(bool)> OnRespawn;
    static constinit inline Engine::Event<void()> OnRefreshRespawnCount;
    static constinit inline Engine::Event<void(int)> OnCheckpoint;

    static void MainMenuManagerEnabled(MainMenuManager* mainMenuManager);
    static void RacingManagerEnabled(RacingManager* racingManager);
    static void BaseTrackSceneLoaded(BaseTrackManager* baseTrackManager);
    static void AdditiveTrackSceneLoaded(AdditiveTrackManager* additiveTrackManager);
    static void RaceObjectiveCompleted();
    static void RaceFinish(bool isCompleted, RaceFinishType raceFinishType);
    static void GarageManagerEnabled(GarageManager* garageManager);
    static void VehicleSpawnRequest(VehicleDatabaseSO* vehicleToSpawn);
    static void VehicleReleaseRequest();
    static void RestartRace();  // no arguments, so a button's click can be bound to it directly
    static void BoosterArea(bool isEnter);
    static void JumpArea();
    static void VehicleSpawned(VehicleManager* vehicleManager);
    static void NitroUsing(bool isUsing);
    static void NitroItemCollected(float boostAmountInSeconds);  // seconds of nitro, >= 0
    static void NextRace();
    static void StartOver();
    static void SkipRace();
    static void ChangeCamera();  // no arguments, so a button's click can be bound to it directly
    static void PlayCinematic();
    static void SkipCinematic();
    static void PauseTime();
    static void VehicleDamaged();
    static void VehicleRepaired();
    static void GarageViewShow();
    static void GarageViewHide();
    static void ActivateTrackFinishCamera();
    static void PauseGarageCrashSimulation();
    static void PlayGarageCrashSimulation();
    static void LoadingPopupHide();
    static void CameraUnfollow(bool isUnfollow);
    static void OutOfBoundaries(int id, bool isActive, float waitTime);  // waitTime: seconds, >= 0
    static void OutOfBoundariesIsActive(bool isActive);
    static void VehicleIsStuck();
    static void ShowInterstitial(InterstitialType interstitialType);
    static void ShowRewarded(RewardedType rewardedType);
    static void RewardedResult(RewardedType rewardedType, bool isSuccess);
    static void AppPlatformInitialized();
    static void RemoteConfigFetch(bool value);
    static void ShowRaceModeUnlockPopup(int raceCategoryIndex);
    static void AdCompleted();
    static void SlowTime(bool isActive);
    static void SettingsChanged(int qualityLevel);
    static bool IsInterstitialAvailable();
    static bool IsRewardedAvailable();
    static void RewardedReady();
    static void ResetVehiclePositionToCheckpoint();
    static void AdBreak();
    static void Respawn(bool isExtraChance);
    static void RefreshRespawnCount();
    static void Checkpoint(int index);
};

}  // namespace Korvanta
