#pragma once

#include <string>

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "engine/Scenes/AsyncOperation.h"
#include "korvanta/Interface/IInit.h"
#include "korvanta/Interface/ILateInit.h"
#include "korvanta/Interface/IUpdateInit.h"

namespace Korvanta {

class MainMenuManager;
class RacingManager;
class ReferenceManager;

// The scene flow on the persistent root: loads the start scene behind the loading popup, answers the
// main-menu and racing roots when they announce themselves, unloads the boot scene once the first of
// them is up, and loads "MainMenu" and "Racing" on request. It passes the per-frame calls on to the
// race flow while a race is open.
class GlobalSceneManager : public Engine::Component, public IInit, public IUpdateInit, public ILateInit {
public:
    enum class ActiveScene { Undefined = 0, MainMenu = 1, Racing = 2 };

    static constexpr const char* FirstScene = "First";
    static constexpr const char* MainScene = "MainMenu";
    static constexpr const char* RacingScene = "Racing";
    static constexpr float FirstSceneUnloadDelay = 0.25f;  // seconds of scaled time after a root announced itself

    // Loads the start scene additively (it becomes the active scene once loaded) and subscribes to
    // the scene roots' announcements.
    void Init() override;
    void UpdateInit(float deltaTime) override;  // seconds, scaled frame time
    void LateInit() override;
    void OnDestroy() override;

    // Release slow time, then load the scene in single mode behind the loading popup.
    void LoadMainScene();
    void LoadRacingScene();
    void LoadScene(const std::string& sceneName);

    void OnMainMenuManagerEnabled(MainMenuManager* mainMenuManager);
    void OnRacingManagerEnabled(RacingManager* racingManager);
    void OnRestartRace();

    void UnloadFirstScene();
    void ResetRaceCategory();
    void ResetFreeRoamStartTime();

    static bool IsSceneOpen(const std::string& sceneName);
    ActiveScene GetActiveScene() const { return _activeScene; }
    // The engine's operation of the last scene load this manager started.
    const Engine::AsyncOperationPtr& LastLoadOperation() const { return _asyncOperation; }

private:
    void OnStartSceneLoaded(Engine::AsyncOperation& operation);
    Engine::Routine UnloadFirstSceneAfterDelay();
    void Subscribe();
    void Unsubscribe();
    // Shows the loading popup for a load of `sceneName`: only the main menu's and the race's roots
    // ever announce the end of a load, so any other scene (a test track) loads without it.
    void ShowLoadingPopup(const std::string& sceneName);

    // run time
    Engine::Ref<ReferenceManager> _referenceManager;
    // Set when the racing root announces itself and never cleared: a race flow whose scene has been
    // unloaded reads as null, which is what stops the per-frame chain in the main menu.
    Engine::Ref<RacingManager> _racingManager;
    Engine::AsyncOperationPtr _asyncOperation;
    ActiveScene _activeScene = ActiveScene::Undefined;
    bool _subscribed = false;
};

}  // namespace Korvanta
