/*
 * Connects the virtual OnClick to a toolkit button between Show and Hide, so a derived button
 * changes its click by overriding that one method. The toolkit button is looked up when first
 * needed, and calls without one do nothing to it.
 */
#include "korvanta/UI/Buttons/ButtonController.h"

#include "engine/Objects/SceneObject.h"
#include "engine/UI/Button.h"
#include "korvanta/UI/ClickSound.h"

namespace Korvanta {

namespace {
// Built anew for adding and for removing, so a listener must be matched by its object and method.
Engine::Delegate<void()> ClickHandler(ButtonController* controller) { return {controller, &ButtonController::OnClick}; }
}  // namespace

Engine::Button* ButtonController::Button() {
    if (!button) button = GetComponent<Engine::Button>();
    return button.Get();
}

void ButtonController::Init() {
    UIComponent::Init();
    Button();
}

void ButtonController::Show() {
    UIComponent::Show();
    if (Engine::Button* b = Button()) {
        b->onClick.RemoveListener(ClickHandler(this));
        b->onClick.AddListener(ClickHandler(this));
    }
}

void ButtonController::Hide() {
    UIComponent::Hide();
    if (Engine::Button* b = Button()) b->onClick.RemoveListener(ClickHandler(this));
}

void ButtonController::OnClick() { PlayDefaultClickSound(); }

void ButtonController::SetInteractable(bool value) {
    if (Engine::Button* b = Button()) b->SetInteractable(value);
}

void ButtonController::PlayDefaultClickSound() { ClickSound::Play(); }

}  // namespace Korvanta
