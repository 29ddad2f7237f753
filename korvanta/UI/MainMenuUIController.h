#pragma once

#include "engine/Objects/Ref.h"
#include "engine/UI/ViewMessageType.h"
#include "korvanta/UI/UIComponent.h"

namespace Engine {
class View;
}

namespace Korvanta {

class ViewController;

// The main-menu scene's view router: it initialises the scene's views once the garage has arrived
// and turns the navigation views' show and hide messages into their controllers' Show and Hide.
class MainMenuUIController : public UIComponent {
public:
    // Designer-set: the views' controllers, in the order they are initialised.
    Engine::Ref<ViewController> mainMenuViewController;
    Engine::Ref<ViewController> garageViewController;
    Engine::Ref<ViewController> raceModesViewController;
    Engine::Ref<ViewController> challengeModeViewController;  // the level map
    Engine::Ref<ViewController> settingsViewController;

    void OnEnable() override;
    void OnDisable() override;

    // Marks itself initialised, then Init of the five views in order.
    void Init() override;
    // Run of the five views in the same order.
    void Run() override;

    void OnViewMessage(Engine::ViewMessageType type, Engine::View* view);
};

}  // namespace Korvanta
