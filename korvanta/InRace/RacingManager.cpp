/*
 * Runs one race from loading the track to the win or loss, and the move to the next race. Init
 * subscribes to the track's announcements, starts the loader, logs the start and then subscribes
 * to the race events; after that the class mostly reacts to the event hub. The arriving scenes and
 * vehicle are stored as they announce themselves, and those handlers initialise the scenes. A
 * finish leads to Win or Lose, and an extra chance reopens a lost race. The active race holder
 * carries the chosen race and the last checkpoint position, while the category keeps the progress.
 */
#include "korvanta/InRace/RacingManager.h"

#include <string>

#include "engine/Core/Log.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/UI/ScreenGraph.h"
#include "korvanta/Analytics/AnalyticsManager.h"
#include "korvanta/Camera/RacingCameraManager.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/GlobalAudioManager.h"
#include "korvanta/Core/GlobalSceneManager.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/Core/TimeManager.h"
#include "korvanta/Core/TrackLoadSceneManager.h"
#include "korvanta/Helper/GameEventNameStrings.h"
#include "korvanta/InRace/AdditiveTrackManager.h"
#include "korvanta/InRace/BaseTrackManager.h"
#include "korvanta/InRace/CheckpointManager.h"
#include "korvanta/InRace/RacingReferenceManager.h"
#include "korvanta/ScriptableObjects/ActiveRaceHolderSO.h"
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"
#include "korvanta/ScriptableObjects/GeneralProjectSettingsSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/ScriptableObjects/RaceCategoryListHolderSO.h"
#include "korvanta/UI/InRaceViewController.h"
#include "korvanta/UI/RacingUIController.h"
#include "korvanta/Vehicle/VehicleManager.h"
#include "korvanta/Vehicle/VehicleSoundManager.h"
#include "orvik/GamePlay/CarController.h"

namespace Korvanta {

namespace {

using Names = Helper::GameEventNameStrings;

// Calls the handler at once and does not keep it, so the lambdas below may capture locals by
// reference. Without an analytics manager nothing is logged and the race goes on.
template <class Handler>
void LogAnalytics(Handler&& log) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) log(*analytics);
}

// Accepts null, so callers can pass the active race unchecked and test only the result.
RaceCategoryListHolderSO* CategoryOf(const RaceSO* race) { return race ? race->RaceCategoryListHolder() : nullptr; }

}  // namespace

// --- life cycle

void RacingManager::OnEnable() {
    EventManager::RacingManagerEnabled(this);
    if (Camera::RacingCameraManager* cameras = CameraManager()) cameras->EnableInit();
}

void RacingManager::OnDisable() {
    // Keeps the hub from calling a disabled manager.
    UnsubscribeAll();
    if (Camera::RacingCameraManager* cameras = CameraManager()) cameras->DisableInit();
}

// Uses this component's own link rather than RacingReferenceManager::Instance(), so OnEnable can
// reach the cameras without depending on Init having run.
Camera::RacingCameraManager* RacingManager::CameraManager() const {
    RacingReferenceManager* refs = racingReferenceManager.Get();
    return refs ? refs->RacingCameraManager() : nullptr;
}

void RacingManager::Init() {
    // A second call would start the track loader and log the race start again, and would clear the
    // finish and objective flags in the middle of a race.
    if (_isInited) return;
    _isRaceFinished = false;
    _isInited = true;
    _isObjectiveCompleted = false;

    RacingReferenceManager* refs = racingReferenceManager.Get();
    if (refs) {
        refs->Init();
    } else {
        Engine::Log::Error(GetSceneObject()->GetName() + ": RacingManager has no RacingReferenceManager; no track is loaded");
    }
    if (RacingUIController* ui = refs ? refs->RacingUIController() : nullptr) ui->Init();
    if (Camera::RacingCameraManager* cameras = CameraManager()) cameras->Init();
    // Must come before the loader's Init: the track scenes announce themselves only as they are
    // enabled, and an announcement made before the subscription would be lost, leaving the scene
    // uninitialised.
    SubscribeTrackAnnouncements();
    if (TrackLoadSceneManager* loader = refs ? refs->TrackLoadSceneManager() : nullptr) {
        loader->Init();
    } else if (refs) {
        Engine::Log::Error(GetSceneObject()->GetName() + ": RacingReferenceManager has no TrackLoadSceneManager; no track is loaded");
    }

    ReferenceManager* globalRefs = ReferenceManager::Instance();
    _activeRaceHolder = globalRefs ? globalRefs->ActiveRaceHolder() : nullptr;
    RacingReferenceManager* current = RacingReferenceManager::Instance();
    RacingUIController* currentUI = current ? current->RacingUIController() : nullptr;
    _inRaceViewController = currentUI ? currentUI->InRaceViewController() : nullptr;
    const RaceSO* race = _activeRaceHolder ? _activeRaceHolder->Race() : nullptr;
    const RaceCategoryListHolderSO* category = CategoryOf(race);
    // Remembered for ResetVehicleToCheckpoint, which picks its target differently in free roam.
    // Without a race or category it is false.
    _isFreeRoam = category && category->RaceCategory() == RaceCategory::FreeRoam;
    // This also sets _raceIndex, which the race event handlers log with, so it runs before they
    // are subscribed.
    LogRaceStart();
    SubscribeRaceEvents();
}

// The analytics of a race's start: a category's very first race counts as unlocked, a race started
// for the first time within its category as a first start, and every start as a start.
void RacingManager::LogRaceStart() {
    RaceSO* race = _activeRaceHolder ? _activeRaceHolder->Race() : nullptr;
    RaceCategoryListHolderSO* category = CategoryOf(race);
    AllRacesHolderSO* allRaces = AllRacesHolderSO::Instance();
    // Tested before the first-start block below, which overwrites the last-played index: after
    // that, -1 would no longer be there to mark an untouched category.
    if (race && category && category->ActiveRaceIndex() == 0 && category->LastPlayedIndex() == -1) {
        const int index = allRaces ? allRaces->GetRaceIndex(race) : -1;
        LogAnalytics([&](AnalyticsManager& a) { a.LogLevel(index, LevelAnalytics::level_unlock); });
    }
    _raceIndex = _activeRaceHolder ? _activeRaceHolder->GetRaceIndex() : -1;
    const std::string vehicle = VehicleId();
    // Within the category, so that a replay is no first start and the saved last-played index never
    // passes the category's last race.
    const int localIndex = category ? category->GetRaceIndex(race) : -1;
    // With a last-played index of 2, starting race 3 is a first start and stores 3. Replaying race
    // 1 fails the test and logs only the general start below, so the stored index never goes down.
    if (race && category && category->LastPlayedIndex() < localIndex) {
        LogAnalytics([&](AnalyticsManager& a) {
            a.LogLevel(_raceIndex, LevelAnalytics::first_start);
            a.LogLevelFirstStart(_raceIndex);
            a.LogCarSelectRaceState(vehicle, _raceIndex, RaceStateAnalytics::first_start);
        });
        category->SetLastPlayedIndex(localIndex);
    }
    LogAnalytics([&](AnalyticsManager& a) {
        a.LogLevel(_raceIndex, LevelAnalytics::all_start);
        a.LogCarSelect(vehicle, _raceIndex);
        a.LogCarSelectRaceState(vehicle, _raceIndex, RaceStateAnalytics::all_start);
    });
}

void RacingManager::UpdateInit(float deltaTime) {
    // The base track manager is empty until its scene has announced itself; the UI is updated
    // meanwhile.
    if (Korvanta::BaseTrackManager* base = _baseTrackManager.Get()) base->UpdateInit(deltaTime);
    RacingReferenceManager* refs = racingReferenceManager.Get();
    if (RacingUIController* ui = refs ? refs->RacingUIController() : nullptr) ui->UpdateInit(deltaTime);
}

void RacingManager::LateInit() {
    if (Camera::RacingCameraManager* cameras = CameraManager()) cameras->LateInit();
}

// --- subscriptions

void RacingManager::SubscribeTrackAnnouncements() {
    // Guards against adding the same handler twice, which would run it twice for one event. The
    // two groups have separate flags because Init subscribes them at different moments, and
    // UnsubscribeAll removes only the groups that were added.
    if (_subscribedTrack) return;
    _subscribedTrack = true;
    EventManager::OnVehicleSpawned += Engine::Delegate<void(Korvanta::VehicleManager*)>(this, &RacingManager::OnVehicleSpawned);
    EventManager::OnBaseTrackSceneLoaded +=
        Engine::Delegate<void(Korvanta::BaseTrackManager*)>(this, &RacingManager::OnBaseTrackSceneLoaded);
    EventManager::OnAdditiveTrackSceneLoaded +=
        Engine::Delegate<void(Korvanta::AdditiveTrackManager*)>(this, &RacingManager::OnAdditiveTrackSceneLoaded);
}

void RacingManager::SubscribeRaceEvents() {
    // The same guard for the events of a running race. A handler added here also needs its removal
    // in UnsubscribeAll.
    if (_subscribedRace) return;
    _subscribedRace = true;
    EventManager::OnRaceObjectiveCompleted += Engine::Delegate<void()>(this, &RacingManager::OnRaceObjectiveCompleted);
    EventManager::OnRaceFinish += Engine::Delegate<void(bool, RaceFinishType)>(this, &RacingManager::OnRaceFinish);
    EventManager::OnNextRace += Engine::Delegate<void()>(this, &RacingManager::OnNextRace);
    EventManager::OnStartOver += Engine::Delegate<void()>(this, &RacingManager::OnStartOver);
    EventManager::OnSkipRace += Engine::Delegate<void()>(this, &RacingManager::OnSkipRace);
    EventManager::OnVehicleRepaired += Engine::Delegate<void()>(this, &RacingManager::OnVehicleRepaired);
    EventManager::OnResetVehiclePositionToCheckpoint +=
        Engine::Delegate<void()>(this, &RacingManager::OnResetVehiclePositionToCheckpoint);
    EventManager::OnRespawn += Engine::Delegate<void(bool)>(this, &RacingManager::OnRespawn);
}

// Builds each delegate from the same object and method as its subscription, which is how the hub
// finds the entry to remove. Clearing the flags makes a second call harmless.
void RacingManager::UnsubscribeAll() {
    if (_subscribedTrack) {
        _subscribedTrack = false;
        EventManager::OnVehicleSpawned -= Engine::Delegate<void(Korvanta::VehicleManager*)>(this, &RacingManager::OnVehicleSpawned);
        EventManager::OnBaseTrackSceneLoaded -=
            Engine::Delegate<void(Korvanta::BaseTrackManager*)>(this, &RacingManager::OnBaseTrackSceneLoaded);
        EventManager::OnAdditiveTrackSceneLoaded -=
            Engine::Delegate<void(Korvanta::AdditiveTrackManager*)>(this, &RacingManager::OnAdditiveTrackSceneLoaded);
    }
    if (_subscribedRace) {
        _subscribedRace = false;
        EventManager::OnRaceObjectiveCompleted -= Engine::Delegate<void()>(this, &RacingManager::OnRaceObjectiveCompleted);
        EventManager::OnRaceFinish -= Engine::Delegate<void(bool, RaceFinishType)>(this, &RacingManager::OnRaceFinish);
        EventManager::OnNextRace -= Engine::Delegate<void()>(this, &RacingManager::OnNextRace);
        EventManager::OnStartOver -= Engine::Delegate<void()>(this, &RacingManager::OnStartOver);
        EventManager::OnSkipRace -= Engine::Delegate<void()>(this, &RacingManager::OnSkipRace);
        EventManager::OnVehicleRepaired -= Engine::Delegate<void()>(this, &RacingManager::OnVehicleRepaired);
        EventManager::OnResetVehiclePositionToCheckpoint -=
            Engine::Delegate<void()>(this, &RacingManager::OnResetVehiclePositionToCheckpoint);
        EventManager::OnRespawn -= Engine::Delegate<void(bool)>(this, &RacingManager::OnRespawn);
    }
}

// --- the track and the vehicle arriving

void RacingManager::OnVehicleSpawned(Korvanta::VehicleManager* vehicleManager) { _vehicleManager = vehicleManager; }

void RacingManager::OnBaseTrackSceneLoaded(Korvanta::BaseTrackManager* baseTrackManager) {
    _baseTrackManager = baseTrackManager;
    // Wakes the scene's GameController, which receives the start point when the additive track
    // scene announces itself.
    if (baseTrackManager) baseTrackManager->Init();
}

void RacingManager::OnAdditiveTrackSceneLoaded(Korvanta::AdditiveTrackManager* additiveTrackManager) {
    // Kept for free-roam resets, which look for the nearest checkpoint through it.
    _additiveTrackManager = additiveTrackManager;
    if (additiveTrackManager) additiveTrackManager->Init();
}

// A completed finish counts as a win only after this. The flag survives an extra chance, so the
// objective need not be passed again.
void RacingManager::OnRaceObjectiveCompleted() { _isObjectiveCompleted = true; }

// --- the finish

void RacingManager::OnRaceFinish(bool isCompleted, RaceFinishType raceFinishType) {
    // Only the first finish counts, for example when the car crosses the line just after a loss.
    // The flag is set before any event goes out, so a finish raised from one of those is ignored
    // too. ExtraChance clears it.
    if (_isRaceFinished) return;
    _isRaceFinished = true;
    EventManager::ActivateTrackFinishCamera();
    if (TimeManager* time = TimeManager::Instance()) {
        time->SlowTimeForRaceEnd();
    } else {
        Engine::Log::Error("RacingManager: no TimeManager to slow the race end");
    }
    SetHUDVisibility(false);
    // Both conditions are needed: RaceFinish(true, Win) without the objective ends in Lose(Win).
    if (isCompleted && _isObjectiveCompleted) {
        Win();
    } else {
        Lose(raceFinishType);
    }
}

void RacingManager::Win() {
    const std::string vehicle = VehicleId();
    LogAnalytics([&](AnalyticsManager& a) {
        a.LogLevel(_raceIndex, LevelAnalytics::success);
        a.LogCarSelectRaceState(vehicle, _raceIndex, RaceStateAnalytics::success);
    });
    ReferenceManager* refs = ReferenceManager::Instance();
    const GeneralProjectSettingsSO* settings = refs ? refs->GeneralProjectSettingsSO() : nullptr;
    // A race started from the helper leaves the progress alone. Missing settings count as a normal
    // start, so progress is still saved.
    if (!settings || !settings->IsRaceStartedFromHelper()) SetNextRace();
    MuteRace();
    Engine::ScreenGraph::SendGameEvent(Names::OnRacePreWin);
    StartRoutine(ShowWinViewAfterDelay());
}

Engine::Routine RacingManager::ShowWinViewAfterDelay() {
    // Waits in real time because the race end has slowed the game clock, which would stretch a
    // scaled wait.
    co_await Engine::WaitForSecondsRealtime{WinViewDelaySeconds};
    // Looked up after the wait, since the vehicle may have been destroyed meanwhile. A kinematic
    // body is no longer moved by forces or gravity, so the car stays put behind the win view.
    if (Korvanta::VehicleManager* vehicle = _vehicleManager.Get())
        if (Orvik::CarController* car = vehicle->CarController())
            if (Engine::Rigidbody* rb = car->RB()) rb->SetIsKinematic(true);
    AllRacesHolderSO* allRaces = AllRacesHolderSO::Instance();
    const RaceSO* race = _activeRaceHolder ? _activeRaceHolder->Race() : nullptr;
    // The last race of all gets its own event, so the screens can differ from an ordinary win.
    Engine::ScreenGraph::SendGameEvent(allRaces && allRaces->IsLastRace(race) ? Names::OnLastRaceWin : Names::OnRaceWin);
}

void RacingManager::Lose(RaceFinishType raceFinishType) {
    const std::string vehicle = VehicleId();
    LogAnalytics([&](AnalyticsManager& a) {
        // The reason selects the level event; the car's fail state below is logged for every
        // reason, including Win.
        switch (raceFinishType) {
            case RaceFinishType::FailOutOfBounds: a.LogLevel(_raceIndex, LevelAnalytics::fail_bounds); break;
            case RaceFinishType::FailRepair: a.LogLevel(_raceIndex, LevelAnalytics::fail_repair); break;
            case RaceFinishType::Fail: a.LogLevel(_raceIndex, LevelAnalytics::fail); break;
            case RaceFinishType::Win: break;  // a finish without the objective: no level event
        }
        a.LogCarSelectRaceState(vehicle, _raceIndex, RaceStateAnalytics::fail);
    });
    // Released without SlowTime(false): the vehicle keeps the race end's zero damage factor.
    if (TimeManager* time = TimeManager::Instance()) time->ReleaseTime();
    MuteRace();
    Engine::ScreenGraph::SendGameEvent(Names::OnRaceLose);
}

// Silences the vehicle and the place's ambient sounds. ExtraChance has to undo each of these
// steps, so a sound muted here needs its counterpart there.
void RacingManager::MuteRace() {
    if (Korvanta::VehicleManager* vehicle = _vehicleManager.Get()) {
        if (VehicleSoundManager* sound = vehicle->VehicleSoundManager()) {
            sound->SetAllVolumesWithTween(0.0f, 0.0f);
            sound->StopAllSounds();
        }
    }
    if (GlobalAudioManager* audio = GlobalAudioManager::Instance()) audio->MuteBaseTrackSounds();
}

// --- progression

void RacingManager::SetNextRace() {
    RaceSO* race = _activeRaceHolder ? _activeRaceHolder->Race() : nullptr;
    RaceCategoryListHolderSO* category = CategoryOf(race);
    // Only the furthest playable race moves the progress on. If that is race 4, winning 4 unlocks
    // the next one, while winning a replay of 2 returns here and changes nothing.
    if (!race || !category || category->MaxPlayableRace() != race) return;
    category->SetNextRace();
    AllRacesHolderSO* allRaces = AllRacesHolderSO::Instance();
    // The next index must exist: with 10 races, index 8 logs an unlock of 9, and index 9 logs
    // nothing.
    if (allRaces && _raceIndex + 1 < static_cast<int>(allRaces->AllRaces().size()))
        LogAnalytics([&](AnalyticsManager& a) { a.LogLevel(_raceIndex + 1, LevelAnalytics::level_unlock); });
}

void RacingManager::SetNextRaceToActive() {
    ActiveRaceHolderSO* active = _activeRaceHolder.Get();
    RaceSO* race = active ? active->Race() : nullptr;
    RaceCategoryListHolderSO* category = CategoryOf(race);
    if (!race || !category) return;
    // A race behind the category's active index is followed by its successor in the list of all
    // races. Otherwise the furthest playable race is taken. With an active index of 3, race 1
    // leads to its successor and race 3 to MaxPlayableRace().
    if (category->GetRaceIndex(race) < category->ActiveRaceIndex()) {
        AllRacesHolderSO* allRaces = AllRacesHolderSO::Instance();
        if (allRaces) active->SetData(allRaces->GetNextRace(race));
    } else {
        active->SetData(category->MaxPlayableRace());
    }
}

void RacingManager::SetFirstRaceToActive() {
    ActiveRaceHolderSO* active = _activeRaceHolder.Get();
    AllRacesHolderSO* allRaces = AllRacesHolderSO::Instance();
    // The list must not be empty, because front() on an empty vector is undefined.
    if (!active || !allRaces || allRaces->AllRaces().empty()) return;
    active->SetData(allRaces->AllRaces().front().Get());
}

void RacingManager::LoadRacingScene() {
    ReferenceManager* refs = ReferenceManager::Instance();
    if (GlobalSceneManager* scenes = refs ? refs->GlobalSceneManager() : nullptr) {
        scenes->LoadRacingScene();
    } else {
        Engine::Log::Error("RacingManager: no GlobalSceneManager to load the next race");
    }
}

void RacingManager::OnNextRace() {
    // The race is chosen before the scene is loaded, because Init reads it from the holder. The
    // progress was already moved on by Win, so SetNextRace is not called here.
    SetNextRaceToActive();
    LoadRacingScene();
}

void RacingManager::OnStartOver() {
    // Changes only the active race; the category's progress stays as it is.
    SetFirstRaceToActive();
    LoadRacingScene();
}

void RacingManager::OnSkipRace() {
    // A skipped race has had no Win, so the progress is moved on here. It has to come first,
    // because SetNextRaceToActive compares the race with the category's active index.
    SetNextRace();
    SetNextRaceToActive();
    LoadRacingScene();
}

// --- respawns

void RacingManager::OnVehicleRepaired() { StartReset(); }
// Also reached from OnRespawn, which raises this event after paying with a respawn.
void RacingManager::OnResetVehiclePositionToCheckpoint() { StartReset(); }

void RacingManager::OnRespawn(bool isExtraChance) {
    GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance();
    // Tested first, so an extra chance works with no respawns left. Missing globals count as none
    // left and end the race.
    if (isExtraChance) {
        ExtraChance();
    } else if (!globals || globals->CurrentRespawnCount() <= 0) {
        EventManager::RaceFinish(false, RaceFinishType::FailOutOfBounds);
    } else {
        // Read before the decrement: with 2 left, 2 is logged and 1 is stored. With 0 left the
        // branch above fails the race instead.
        const std::int32_t count = globals->CurrentRespawnCount();
        LogAnalytics([&](AnalyticsManager& a) { a.LogCheckpointRespawn(_raceIndex, count); });
        globals->SetCurrentRespawnCount(count - 1);
        EventManager::ResetVehiclePositionToCheckpoint();
    }
    // Raised on every path, since an extra chance refills the count as well.
    EventManager::RefreshRespawnCount();
}

// The race goes on from the last checkpoint with the vehicle as the race had it: its sounds (stopped
// at the loss) playing again, its stuck and upside-down checks on and its damage counting again.
void RacingManager::ExtraChance() {
    // Reopens the race; otherwise OnRaceFinish would ignore the next finish and it could never
    // end.
    _isRaceFinished = false;
    if (GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance()) globals->SetCurrentRespawnCount(globals->MaxRespawnCount());
    SetHUDVisibility(true);
    Engine::ScreenGraph::SendGameEvent(Names::OnExtraChance);
    if (Korvanta::VehicleManager* vehicle = _vehicleManager.Get()) {
        if (VehicleSoundManager* sound = vehicle->VehicleSoundManager()) {
            // Undoes MuteRace, which both stopped the sounds and set their volumes to zero, so
            // both steps are needed to hear them again.
            sound->PlayAllSounds();
            sound->SetAllVolumesWithTween(1.0f, 0.0f);
        }
        vehicle->ClearRaceFinished();
        vehicle->RestoreRaceDamageFactor();
    }
    if (GlobalAudioManager* audio = GlobalAudioManager::Instance()) audio->UnmuteBaseTrackSounds();
    StartReset();
}

void RacingManager::StartReset() { StartRoutine(ResetVehicleToCheckpoint()); }

Engine::Routine RacingManager::ResetVehicleToCheckpoint() {
    co_await Engine::WaitForSeconds{ResetDelaySeconds};
    // Fetched after the delay, so a vehicle destroyed during the wait is not used.
    Korvanta::VehicleManager* vehicle = _vehicleManager.Get();
    Orvik::CarController* car = vehicle ? vehicle->CarController() : nullptr;
    if (!car) co_return;  // nothing has spawned yet: nothing to put back
    if (Engine::Rigidbody* rb = car->RB()) rb->Sleep();
    car->ResetVelocity();
    // Put to sleep again in case changing the velocity has woken the body, so that no leftover
    // motion is carried to the checkpoint.
    if (Engine::Rigidbody* rb = car->RB()) rb->Sleep();
    Engine::Vector3 target = _activeRaceHolder ? _activeRaceHolder->LastCheckpointPosition() : Engine::Vector3();
    if (_isFreeRoam) {
        // Free roam goes to the checkpoint nearest to where the car is now, so this must be read
        // before the car is moved. On a track without checkpoints the result is the car's own
        // position, and it is reset on the spot.
        if (Korvanta::AdditiveTrackManager* additive = _additiveTrackManager.Get())
            if (CheckpointManager* checkpoints = additive->CheckpointManager())
                target = checkpoints->GetNearestCheckpoint(vehicle->GetTransform()->Position());
    }
    car->ResetPosition(target);
    // Ends the release started by a camera unfollow point. It follows the move, so the camera
    // picks the car up at its new place.
    EventManager::CameraUnfollow(false);
}

// --- helpers

void RacingManager::SetHUDVisibility(bool isVisible) {
    if (InRaceViewController* hud = _inRaceViewController.Get()) hud->SetCanvasVisibility(isVisible);
}

std::string RacingManager::VehicleId() const {
    const VehicleDatabaseSO* vehicle = _activeRaceHolder ? _activeRaceHolder->Vehicle() : nullptr;
    // Without a vehicle the id is empty, and the analytics calls are still made.
    return vehicle ? vehicle->ID() : std::string();
}

}  // namespace Korvanta
