#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "korvanta/Interface/IInit.h"

namespace Korvanta {

class GarageManager;
class GeneralAdditiveSceneLoader;
class MainMenuUIController;

// Root of the "MainMenu" scene. It announces itself to the scene flow when enabled, which starts the
// garage scene's load through `generalAdditiveSceneLoader`; when the garage root announces itself it
// initialises the garage and then the main-menu interface.
class MainMenuManager : public Engine::Component, public IInit {
public:
    // editor
    Engine::Ref<GeneralAdditiveSceneLoader> generalAdditiveSceneLoader;
    Engine::Ref<MainMenuUIController> mainMenuUIController;

    void OnEnable() override;
    void OnDisable() override;

    // The scene flow starts the loader itself; these stay for a menu started on its own.
    void Init() override;
    void Run();

    void OnGarageManagerEnabled(GarageManager* garageManager);
};

}  // namespace Korvanta
