/*
 * Brings up the main menu in two stages, with the garage scene in between. Enabling announces this
 * root, and the GlobalSceneManager answers by starting the garage loader. When the garage root
 * announces itself in turn, OnGarageManagerEnabled initialises it and then starts the menu
 * interface, so the interface does not run before the garage is present.
 */
#include "korvanta/Core/MainMenuManager.h"

#include "engine/Core/Log.h"

#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/GarageManager.h"
#include "korvanta/Core/GeneralAdditiveSceneLoader.h"
#include "korvanta/UI/MainMenuUIController.h"

namespace Korvanta {

void MainMenuManager::OnEnable() {
    EventManager::MainMenuManagerEnabled(this);
    // Subscribed right after the announcement: the garage scene it triggers arrives a frame later at
    // the earliest, so its announcement cannot be missed.
    EventManager::OnGarageManagerEnabled += Engine::Delegate<void(GarageManager*)>(this, &MainMenuManager::OnGarageManagerEnabled);
}

void MainMenuManager::OnDisable() {
    EventManager::OnGarageManagerEnabled -= Engine::Delegate<void(GarageManager*)>(this, &MainMenuManager::OnGarageManagerEnabled);
}

void MainMenuManager::Init() {
    if (!generalAdditiveSceneLoader) {
        Engine::Log::Error(GetSceneObject()->GetName() + ": MainMenuManager has no garage scene loader");
        return;
    }
    generalAdditiveSceneLoader->Init();
}

void MainMenuManager::Run() {}

void MainMenuManager::OnGarageManagerEnabled(GarageManager* garageManager) {
    // A null garage is skipped and the interface still starts.
    if (garageManager) garageManager->Init();
    if (!mainMenuUIController) {
        Engine::Log::Error(GetSceneObject()->GetName() + ": MainMenuManager has no main-menu interface");
        return;
    }
    // Init has to come before Run.
    mainMenuUIController->Init();
    mainMenuUIController->Run();
}

}  // namespace Korvanta
