/*
 * Listens to the engine-wide view messages while it is enabled and hands each one to ViewRouting
 * unchanged, so it keeps no routing rule of its own. Init and Run walk the same five controllers
 * in the same order and pass over a reference that resolves to null.
 */
#include "korvanta/UI/MainMenuUIController.h"

#include "engine/UI/View.h"
#include "korvanta/UI/ViewController.h"
#include "korvanta/UI/ViewRouting.h"

namespace Korvanta {

void MainMenuUIController::OnEnable() {
    Engine::View::OnViewMessage += Engine::Delegate<void(Engine::ViewMessageType, Engine::View*)>(this, &MainMenuUIController::OnViewMessage);
}

void MainMenuUIController::OnDisable() {
    // The delegate is built anew here, so it must name the same object and method as in OnEnable
    // for the removal to find it.
    Engine::View::OnViewMessage -= Engine::Delegate<void(Engine::ViewMessageType, Engine::View*)>(this, &MainMenuUIController::OnViewMessage);
}

void MainMenuUIController::Init() {
    UIComponent::Init();
    for (const auto* view : {&mainMenuViewController, &garageViewController, &raceModesViewController, &challengeModeViewController,
                             &settingsViewController})
        if (ViewController* controller = view->Get()) controller->Init();
}

void MainMenuUIController::Run() {
    for (const auto* view : {&mainMenuViewController, &garageViewController, &raceModesViewController, &challengeModeViewController,
                             &settingsViewController})
        if (ViewController* controller = view->Get()) controller->Run();
}

void MainMenuUIController::OnViewMessage(Engine::ViewMessageType type, Engine::View* view) { ViewRouting::Route(type, view); }

}  // namespace Korvanta
