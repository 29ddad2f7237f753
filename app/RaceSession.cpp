/*
 * Follows one race by combining the game's events with a check after each frame. Prepare stores
 * the race id, AfterFrame starts that race once the main menu is ready, and the event handlers
 * record the manager, the track and the finish of the current load. AfterFrame then turns those
 * records into the intro, racing and end-view states that State, Status and EndReached read. A
 * newly enabled RacingManager clears the per-load fields, so that event has to come before the
 * track's arrival and the finish.
 */
#include "app/RaceSession.h"

#include <cmath>

#include "content/Content.h"
#include "content/UI/RacingScreens.h"
#include "engine/Animation/TimelineDirector.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/UI/ScreenGraph.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/GlobalSceneManager.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/InRace/AdditiveTrackManager.h"
#include "korvanta/InRace/CheckpointManager.h"
#include "korvanta/InRace/RacingManager.h"
#include "korvanta/InRace/RacingReferenceManager.h"
#include "korvanta/ScriptableObjects/ActiveRaceHolderSO.h"
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"
#include "korvanta/ScriptableObjects/AllVehiclesHolderSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/ScriptableObjects/RaceCategoryListHolderSO.h"
#include "korvanta/ScriptableObjects/RaceSO.h"
#include "korvanta/UI/CinematicViewController.h"
#include "korvanta/UI/RacingUIController.h"

namespace Korvanta::App {

namespace {

// Not owned: the constructor sets it and the destructor clears it, so Running() gives null when no
// session is alive.
const RaceSession* g_running = nullptr;

// Linear search that passes over empty references and returns the first match. Null means either
// no race database or no such id.
RaceSO* FindRace(const std::string& id) {
    AllRacesHolderSO* races = AllRacesHolderSO::Instance();
    if (!races) return nullptr;
    for (const auto& ref : races->AllRaces())
        if (RaceSO* race = ref.Get(); race && race->RaceId() == id) return race;
    return nullptr;
}

const char* FinishTypeName(RaceFinishType type) {
    switch (type) {
        case RaceFinishType::Win: return "Win";
        case RaceFinishType::Fail: return "Fail";
        case RaceFinishType::FailRepair: return "FailRepair";
        case RaceFinishType::FailOutOfBounds: return "FailOutOfBounds";
    }
    // Reached only by a value outside the four named types, which is then reported as a plain
    // failure.
    return "Fail";
}

GlobalSceneManager* SceneFlow() {
    ReferenceManager* refs = ReferenceManager::Instance();
    return refs ? refs->GlobalSceneManager() : nullptr;
}

// The main menu has announced itself and its garage has arrived: what a player sees before picking
// a race.
bool MainMenuReady() {
    GlobalSceneManager* scenes = SceneFlow();
    // Both conditions are needed, since the active scene can be the main menu before the garage
    // scene has finished loading.
    return scenes && scenes->GetActiveScene() == GlobalSceneManager::ActiveScene::MainMenu &&
           Engine::SceneManager::GetSceneByName(Content::GarageSceneKey).IsLoaded();
}

// The racing screens a race-end view shows on: what the race flow's "OnRaceWin", "OnLastRaceWin"
// and "OnRaceLose" lead to.
bool OnEndView() {
    const Engine::ScreenGraph* graph = Engine::ScreenGraph::Active();
    // Without an active graph the answer is no, and AfterFrame asks again on the next frame.
    if (!graph) return false;
    const std::string& node = graph->CurrentActiveNodeName();
    return node == Content::RacingScreens::RaceWinNode || node == Content::RacingScreens::LastRaceWinNode ||
           node == Content::RacingScreens::RaceLoseNode;
}

}  // namespace

const RaceSession* RaceSession::Running() { return g_running; }

RaceSession::RaceSession() {
    g_running = this;
    // Subscribed before the game's own handlers exist, so these run first: a finish is seen before
    // the race flow decides it, with the flow's state as it stood.
    EventManager::OnRacingManagerEnabled += Engine::Delegate<void(RacingManager*)>(this, &RaceSession::OnRacingManagerEnabled);
    EventManager::OnAdditiveTrackSceneLoaded +=
        Engine::Delegate<void(AdditiveTrackManager*)>(this, &RaceSession::OnAdditiveTrackSceneLoaded);
    EventManager::OnRaceFinish += Engine::Delegate<void(bool, RaceFinishType)>(this, &RaceSession::OnRaceFinish);
    EventManager::OnRespawn += Engine::Delegate<void(bool)>(this, &RaceSession::OnRespawn);
}

RaceSession::~RaceSession() {
    // A newer session may have taken the pointer over; destroying the older one must then leave it
    // alone.
    if (g_running == this) g_running = nullptr;
    // The events are static and outlive the session. Each subscription is removed with a delegate
    // built from the same object and method as in the constructor; one left behind would call into
    // a destroyed session.
    EventManager::OnRacingManagerEnabled -= Engine::Delegate<void(RacingManager*)>(this, &RaceSession::OnRacingManagerEnabled);
    EventManager::OnAdditiveTrackSceneLoaded -=
        Engine::Delegate<void(AdditiveTrackManager*)>(this, &RaceSession::OnAdditiveTrackSceneLoaded);
    EventManager::OnRaceFinish -= Engine::Delegate<void(bool, RaceFinishType)>(this, &RaceSession::OnRaceFinish);
    EventManager::OnRespawn -= Engine::Delegate<void(bool)>(this, &RaceSession::OnRespawn);
}

bool RaceSession::Prepare(const RunOptions& options, std::string& error) {
    _skipIntro = options.skipIntro;
    _vehicleGiven = options.vehicle.has_value();
    // Without a race id the session starts nothing itself but still follows, and can skip the
    // intro of, a race begun another way.
    if (!options.race) return true;
    if (!FindRace(*options.race)) {
        error = "unknown race '" + *options.race + "' for --race";
        return false;
    }
    _raceId = *options.race;
    return true;
}

// What a race card does once the player has picked the race, less the screens: the race's
// category, the race (from its start) and the vehicle, then the racing scene. Locked races too.
void RaceSession::StartRace() {
    // Set before the lookups, so a start that fails logs one error instead of being tried again on
    // every frame.
    _started = true;
    RaceSO* race = FindRace(_raceId);
    ReferenceManager* refs = ReferenceManager::Instance();
    ActiveRaceHolderSO* active = refs ? refs->ActiveRaceHolder() : nullptr;
    GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance();
    GlobalSceneManager* scenes = SceneFlow();
    if (!race || !active || !globals || !scenes) {
        Engine::Log::Error("Runner: the game is not up; race '" + _raceId + "' cannot start");
        return;
    }
    if (RaceCategoryListHolderSO* category = race->RaceCategoryListHolder()) globals->SetSelectedRaceCategory(category->RaceCategory());
    active->SetData(race);
    // With a vehicle given, VehicleSession::Prepare has already set it on the active race, and the
    // saved selection must not replace it.
    if (!_vehicleGiven) {
        AllVehiclesHolderSO* vehicles = AllVehiclesHolderSO::Instance();
        if (vehicles && !vehicles->VehicleDatabases().empty())
            active->SetVehicle(vehicles->VehicleDatabases()[globals->SelectedVehicleId()].Get());
    }
    scenes->LoadRacingScene();
}

void RaceSession::AfterFrame() {
    if (!_raceId.empty() && !_started && MainMenuReady()) StartRace();
    // The decided check keeps a finished race from opening a new stretch of racing on the next
    // frame.
    if (_additiveArrived && !_decided) {
        bool intro = IntroPlaying();
        // One skip per load of the racing scene. The intro is queried again afterwards, so if the
        // skip stops the timeline at once, racing begins in this same frame.
        if (intro && _skipIntro && !_introSkipped) {
            _introSkipped = true;
            SkipIntro();
            intro = IntroPlaying();
        }
        if (!intro && !_racing) {
            _racing = true;
            _stretchStart = Engine::Time::GameTimeAsDouble();
        }
    }
    // Stamped once, on the first frame that finds the end view, so later frames do not push the
    // end of the run back.
    if (_racingManager && !_endViewAt && OnEndView()) _endViewAt = Engine::Time::UnscaledTimeAsDouble();
}

// What a player's press of the intro's skip button does.
void RaceSession::SkipIntro() {
    RacingReferenceManager* refs = RacingReferenceManager::Instance();
    RacingUIController* ui = refs ? refs->RacingUIController() : nullptr;
    if (CinematicViewController* view = ui ? ui->CinematicViewController() : nullptr) view->OnSkipButtonClick();
}

bool RaceSession::EndReached() const {
    // Unscaled time matters because the time scale stays at 0.01 after a finish: four scaled
    // seconds would take 400 real ones. The small tolerance accepts a sum of frame times that
    // lands just under 4.0.
    return _endViewAt && Engine::Time::UnscaledTimeAsDouble() - *_endViewAt >= EndViewHoldSeconds - 1e-9;
}

bool RaceSession::IntroPlaying() const {
    // No director means no intro, so a track without a timeline goes straight to racing.
    const Engine::TimelineDirector* director = _introDirector.Get();
    return director && director->State() == Engine::TimelineDirector::PlayState::Playing;
}

double RaceSession::RaceTime() const {
    // Adds the running stretch to the finished ones. With 40 s banked and a stretch begun at game
    // time 60, game time 65 gives 45 s.
    return _racing ? _raceTime + (Engine::Time::GameTimeAsDouble() - _stretchStart) : _raceTime;
}

std::string RaceSession::State() const {
    if (!_additiveArrived) return "loading";
    if (_decided) return _won ? "won" : "lost";
    return _racing ? "racing" : "intro";
}

std::optional<nlohmann::ordered_json> RaceSession::Status() const {
    if (_raceId.empty() && !_racingManager) return std::nullopt;
    nlohmann::ordered_json race;
    const ReferenceManager* refs = ReferenceManager::Instance();
    const ActiveRaceHolderSO* active = refs ? refs->ActiveRaceHolder() : nullptr;
    // Until a race has started, the holder's content says nothing about this run, so the id falls
    // back to the requested one.
    const RaceSO* current = active && (_started || _racingManager) ? active->Race() : nullptr;
    race["id"] = current ? current->RaceId() : _raceId;
    race["state"] = State();
    const RacingManager* racing = _racingManager.Get();
    race["objectivePassed"] = racing && racing->IsObjectiveCompleted();
    const AdditiveTrackManager* additive = _additiveTrackManager.Get();
    const CheckpointManager* checkpoints = additive ? additive->CheckpointManager() : nullptr;
    // -1 stands for no checkpoint manager, as before the track has arrived.
    race["lastCheckpoint"] = checkpoints ? checkpoints->CurrentCheckpointIndex() : -1;
    const GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance();
    race["respawnsLeft"] = globals ? globals->CurrentRespawnCount() : 0;
    // JSON null until a finish is decided. An extra chance does not clear it, so it can be present
    // while the state is "racing".
    race["finishType"] = _finishType ? nlohmann::ordered_json(FinishTypeName(*_finishType)) : nlohmann::ordered_json();
    race["raceTime"] = std::round(RaceTime() * 1e6) / 1e6;
    return race;
}

// --- the game's events, each seen before the game's own handlers

void RaceSession::OnRacingManagerEnabled(RacingManager* racingManager) {
    // A fresh load starts from nothing. _started and _raceId are kept, so returning to the main
    // menu does not start the race a second time.
    _racingManager = racingManager;
    _additiveTrackManager = nullptr;
    _introDirector = nullptr;
    _additiveArrived = _racing = _decided = _won = _introSkipped = false;
    _finishType.reset();
    _raceTime = _stretchStart = 0;
    _endViewAt.reset();
}

void RaceSession::OnAdditiveTrackSceneLoaded(AdditiveTrackManager* additiveTrackManager) {
    _additiveTrackManager = additiveTrackManager;
    _additiveArrived = true;
    _introDirector = additiveTrackManager ? additiveTrackManager->GetSceneObject()->GetComponentInChildren<Engine::TimelineDirector>() : nullptr;
}

void RaceSession::OnRaceFinish(bool isCompleted, RaceFinishType raceFinishType) {
    const RacingManager* racing = _racingManager.Get();
    // Relies on running before the race flow's handler: for the first finish IsRaceFinished() is
    // still false here, while a repeated finish leaves the recorded result untouched.
    if (!racing || racing->IsRaceFinished()) return;  // the race flow ignores it too
    _decided = true;
    // Completing the race is not enough: with the objective unmet it counts as lost.
    _won = isCompleted && racing->IsObjectiveCompleted();
    _finishType = raceFinishType;
    // Banks the open stretch so that RaceTime() stands still from here. A finish during the intro
    // has no stretch and adds nothing.
    if (_racing) {
        _raceTime += Engine::Time::GameTimeAsDouble() - _stretchStart;
        _racing = false;
    }
}

void RaceSession::OnRespawn(bool isExtraChance) {
    // An ordinary respawn leaves the clock running. Only an extra chance after a decided finish
    // reopens the race, and its new stretch excludes the time spent in between.
    if (!isExtraChance || !_decided) return;
    _decided = false;
    _racing = true;
    _stretchStart = Engine::Time::GameTimeAsDouble();
}

}  // namespace Korvanta::App
