/*
 * Runs a scene-picking menu: waking sets the first visibility, the cursor and a click handler per
 * scene button, and Escape later flips the menu through ShowMenu. Menu visibility and cursor lock
 * are changed together, so that a shown menu can be clicked.
 */
#include "orvik/UI/Menu.h"

#include <string>

#include "engine/Objects/SceneObject.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/UI/Button.h"
#include "orvik/Balance/GameSettings.h"
#include "orvik/GamePlay/Controls/InputHelper.h"
#include "orvik/Utils/SoundHelper.h"

namespace Orvik::UI {

void Menu::Awake() {
    // A menu that may hide starts hidden; one that may not starts shown and keeps the cursor free.
    if (Engine::SceneObject* main = MainParent.Get()) main->SetActive(!CanHideMainMenu);
    if (!GameSettings::IsMobilePlatform)
        Engine::Cursor::SetLockState(CanHideMainMenu ? CursorMode : Engine::CursorLockMode::None);
    for (const ButtonScene& entry : ButtonScenes) {
        Engine::Button* button = entry.Btn.Get();
        if (!button) continue;
        // The handler captures its own copy of the name, so it does not depend on the entry after
        // this loop.
        const std::string scene = entry.Scene.SceneName;
        button->onClick.AddListener(Engine::Delegate<void()>(
            [scene] { Engine::SceneManager::LoadSceneAsync(scene, Engine::LoadSceneMode::Single); }, this));
    }
    if (GameSettings::IsMobilePlatform)
        if (Engine::SceneObject* help = HelpTextGO.Get()) help->SetActive(false);
}

void Menu::Start() {
    const bool splitScreen = InputHelper::InputSupportSplitScreen() && SoundHelper::SoundSupportSplitScreen();
    if (Engine::SceneObject* split = SplitScreenParent.Get()) split->SetActive(splitScreen);
}

void Menu::Update() {
    if (!CanHideMainMenu || !InputHelper::EscapeWasPresed()) return;
    const Engine::SceneObject* main = MainParent.Get();
    const bool shown = main && main->ActiveSelf();
    // With a single scene in the build there is nothing to pick, so Escape can only hide the menu.
    ShowMenu(Engine::SceneManager::SceneCountInBuildSettings() > 1 ? !shown : false);
}

void Menu::ShowMenu(bool show) {
    if (Engine::SceneObject* main = MainParent.Get()) main->SetActive(show);
    if (!GameSettings::IsMobilePlatform) Engine::Cursor::SetLockState(show ? Engine::CursorLockMode::None : CursorMode);
}

}  // namespace Orvik::UI
