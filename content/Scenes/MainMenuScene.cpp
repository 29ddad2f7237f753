/*
 * Creates the menu's root with two children, a loader aimed at the garage scene and the interface
 * controller, and links both into MainMenuManager.
 */
#include "content/Scenes/MainMenuScene.h"

#include "content/Content.h"
#include "content/UI/MainMenuScreens.h"
#include "engine/Objects/SceneObject.h"
#include "korvanta/Core/GeneralAdditiveSceneLoader.h"
#include "korvanta/Core/MainMenuManager.h"
#include "korvanta/UI/MainMenuUIController.h"

namespace Content {

void BuildMainMenuScene(Engine::Scene) {
    using namespace Korvanta;
    Engine::SceneObject* root = Engine::SceneObject::Create("MainMenuManager");
    auto* loader = Engine::SceneObject::Create("GarageSceneLoader", root->GetTransform())->AddComponent<GeneralAdditiveSceneLoader>();
    loader->sceneNameToLoad = GarageSceneKey;
    auto* ui = Engine::SceneObject::Create("MainMenuUI", root->GetTransform())->AddComponent<MainMenuUIController>();
    auto* menu = root->AddComponent<MainMenuManager>();
    menu->generalAdditiveSceneLoader = loader;
    menu->mainMenuUIController = ui;
    // Fills in the controller created above, so it has to follow the creation of that component.
    MainMenuScreens::Build(*ui);
}

}  // namespace Content
