/*
 * Runs the scene flow as a loop of loads and announcements. Init starts the first load additively
 * over the boot scene; later loads go through LoadScene in single mode. Both keep their operation
 * in _asyncOperation, which ShowLoadingPopup hands to the popup, so it must be assigned before
 * that call. The main-menu and racing roots answer through EventManager, and their handlers
 * schedule the boot scene's unload, refresh the sound volume and record which scene is active.
 * UpdateInit and LateInit reach the race only through the reference stored by the racing handler.
 */
#include "korvanta/Core/GlobalSceneManager.h"

#include "engine/Core/Log.h"
#include "engine/Runtime/Application.h"
#include "engine/Scenes/SceneManager.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/GeneralAdditiveSceneLoader.h"
#include "korvanta/Core/GlobalAudioManager.h"
#include "korvanta/Core/MainMenuManager.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/Core/TimeManager.h"
#include "korvanta/InRace/RacingManager.h"
#include "korvanta/ScriptableObjects/GeneralProjectSettingsSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/UI/LoadingUIController.h"

namespace Korvanta {

namespace {

// The time scale is global and would carry over into the next scene. Left at 0.01, the 0.25 s wait
// before the boot scene's unload would last 25 real seconds; at 0 it would never end. Without a
// TimeManager the load still goes ahead.
void ReleaseTime() {
    if (TimeManager* time = TimeManager::Instance()) {
        time->ReleaseTime();
    } else {
        Engine::Log::Error("GlobalSceneManager: no TimeManager to release the time scale before a scene load");
    }
}

}  // namespace

void GlobalSceneManager::Init() {
    // Read first, because both the settings lookup below and ShowLoadingPopup depend on it.
    _referenceManager = ReferenceManager::Instance();
    // High priority serves the start-up load only; LoadScene lowers it to Low for every later one.
    Engine::Application::SetBackgroundLoadingPriority(Engine::ThreadPriority::High);
    GeneralProjectSettingsSO* settings = _referenceManager ? _referenceManager->GeneralProjectSettingsSO() : nullptr;
    if (settings) {
        _asyncOperation = Engine::SceneManager::LoadSceneAsync(settings->StartSceneIdForPlayHelper(), Engine::LoadSceneMode::Additive);
    } else {
        // Without the project settings the start scene is unknown; the main menu is what a player
        // would expect, and the error line tells the designer what is missing.
        Engine::Log::Error("GlobalSceneManager: no GeneralProjectSettingsSO linked; loading \"" + std::string(MainScene) + "\"");
        _asyncOperation = Engine::SceneManager::LoadSceneAsync(MainScene, Engine::LoadSceneMode::Additive);
    }
    // An additive load leaves the boot scene active, and whatever the start scene then creates at run
    // time would land in "First" and go with it; the main menu goes on to make its garage active.
    _asyncOperation->OnCompleted(Engine::Delegate<void(Engine::AsyncOperation&)>(this, &GlobalSceneManager::OnStartSceneLoaded));
    // The name comes from the operation because the start scene is a project setting and may be
    // one that gets no popup.
    ShowLoadingPopup(_asyncOperation->SceneName());
    Subscribe();
}

// A failed load leaves the active scene unchanged, since there is no loaded scene to switch to.
void GlobalSceneManager::OnStartSceneLoaded(Engine::AsyncOperation& operation) {
    if (operation.Status() == Engine::AsyncOperationStatus::Succeeded) Engine::SceneManager::SetActiveScene(operation.GetScene());
}

void GlobalSceneManager::UpdateInit(float deltaTime) {
    if (RacingManager* racing = _racingManager.Get()) racing->UpdateInit(deltaTime);
}

void GlobalSceneManager::LateInit() {
    if (RacingManager* racing = _racingManager.Get()) racing->LateInit();
}

// The hub's events are static and can outlive this component, so its handlers must be taken off
// before it goes.
void GlobalSceneManager::OnDestroy() { Unsubscribe(); }

void GlobalSceneManager::LoadMainScene() {
    ReleaseTime();
    LoadScene(MainScene);
}

void GlobalSceneManager::LoadRacingScene() {
    ReleaseTime();
    LoadScene(RacingScene);
}

// Single mode closes the scenes that are open. Called directly, this does not release the time
// scale; LoadMainScene and LoadRacingScene do that first.
void GlobalSceneManager::LoadScene(const std::string& sceneName) {
    Engine::Application::SetBackgroundLoadingPriority(Engine::ThreadPriority::Low);
    _asyncOperation = Engine::SceneManager::LoadSceneAsync(sceneName, Engine::LoadSceneMode::Single);
    ShowLoadingPopup(sceneName);
}

void GlobalSceneManager::OnMainMenuManagerEnabled(MainMenuManager* mainMenuManager) {
    UnloadFirstScene();
    if (_referenceManager && _referenceManager->GlobalAudioManager())
        _referenceManager->GlobalAudioManager()->SetSoundVolumesForNewScene();
    if (mainMenuManager) {
        if (GeneralAdditiveSceneLoader* loader = mainMenuManager->generalAdditiveSceneLoader.Get()) {
            loader->Init();
        } else {
            Engine::Log::Error("GlobalSceneManager: the main menu has no garage scene loader");
        }
    }
    // Each arrival in the main menu also clears the race choice and the free-roam start time, so
    // nothing selected for an earlier race carries over.
    _activeScene = ActiveScene::MainMenu;
    ResetRaceCategory();
    ResetFreeRoamStartTime();
}

void GlobalSceneManager::OnRacingManagerEnabled(RacingManager* racingManager) {
    UnloadFirstScene();
    if (_referenceManager && _referenceManager->GlobalAudioManager())
        _referenceManager->GlobalAudioManager()->SetSoundVolumesForNewScene();
    // Stored before Init, so the per-frame calls have their target as soon as the race is set up.
    _racingManager = racingManager;
    if (racingManager) racingManager->Init();
    _activeScene = ActiveScene::Racing;
}

void GlobalSceneManager::OnRestartRace() {
    ReleaseTime();
    LoadRacingScene();
}

void GlobalSceneManager::UnloadFirstScene() { StartRoutine(UnloadFirstSceneAfterDelay()); }

// Started on every announcement, not just the first. On a later return to the main menu the wait
// passes, "First" is no longer open and nothing happens. The check comes after the wait because a
// single-mode load may have closed the scene meanwhile.
Engine::Routine GlobalSceneManager::UnloadFirstSceneAfterDelay() {
    co_await Engine::WaitForSeconds{FirstSceneUnloadDelay};
    if (IsSceneOpen(FirstScene)) Engine::SceneManager::UnloadSceneAsync(FirstScene);
}

void GlobalSceneManager::ResetRaceCategory() {
    if (GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance())
        globals->SetSelectedRaceCategory(RaceCategory::Undefined);
}

void GlobalSceneManager::ResetFreeRoamStartTime() {
    if (GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance()) globals->SetFreeRoamStartTime(0.0f);
}

// Compares exact names over the scene manager's current list; false when none matches.
bool GlobalSceneManager::IsSceneOpen(const std::string& sceneName) {
    for (int i = 0; i < Engine::SceneManager::SceneCount(); ++i)
        if (Engine::SceneManager::GetSceneAt(i).Name() == sceneName) return true;
    return false;
}

void GlobalSceneManager::ShowLoadingPopup(const std::string& sceneName) {
    if (sceneName != MainScene && sceneName != RacingScene) return;
    LoadingUIController* loading = _referenceManager ? _referenceManager->LoadingUIController() : nullptr;
    if (loading) {
        loading->ShowLoadingPopup(_asyncOperation, sceneName);
    } else {
        // The load is already running at this point, so a missing popup costs only the display.
        Engine::Log::Error("GlobalSceneManager: no LoadingUIController linked; loading without the popup");
    }
}

void GlobalSceneManager::Subscribe() {
    // The flag keeps a repeated Init from adding the handlers twice, which would answer each
    // announcement twice.
    if (_subscribed) return;
    _subscribed = true;
    EventManager::OnMainMenuManagerEnabled += Engine::Delegate<void(MainMenuManager*)>(this, &GlobalSceneManager::OnMainMenuManagerEnabled);
    EventManager::OnRacingManagerEnabled += Engine::Delegate<void(RacingManager*)>(this, &GlobalSceneManager::OnRacingManagerEnabled);
    EventManager::OnRestartRace += Engine::Delegate<void()>(this, &GlobalSceneManager::OnRestartRace);
}

void GlobalSceneManager::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    EventManager::OnMainMenuManagerEnabled -= Engine::Delegate<void(MainMenuManager*)>(this, &GlobalSceneManager::OnMainMenuManagerEnabled);
    EventManager::OnRacingManagerEnabled -= Engine::Delegate<void(RacingManager*)>(this, &GlobalSceneManager::OnRacingManagerEnabled);
    EventManager::OnRestartRace -= Engine::Delegate<void()>(this, &GlobalSceneManager::OnRestartRace);
}

}  // namespace Korvanta
