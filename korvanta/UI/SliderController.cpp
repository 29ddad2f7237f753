/*
 * Connects a slider's change event to the virtual OnValueChanged from Show to Hide, so a derived
 * class overrides the handler and need not subscribe itself.
 */
#include "korvanta/UI/SliderController.h"

#include "engine/UI/Slider.h"

namespace Korvanta {

namespace {
// Adding and removing must use equal delegates, so both get theirs here.
Engine::Delegate<void(float)> ChangeHandler(SliderController* controller) { return {controller, &SliderController::OnValueChanged}; }
}  // namespace

Engine::Slider* SliderController::Slider() {
    // Looked up on first need and then kept; while none is found, each call searches again.
    if (!slider) slider = GetComponent<Engine::Slider>();
    return slider.Get();
}

void SliderController::Init() {
    UIComponent::Init();
    Slider();
}

void SliderController::Show() {
    UIComponent::Show();
    if (Engine::Slider* s = Slider()) {
        s->onValueChanged.RemoveListener(ChangeHandler(this));
        s->onValueChanged.AddListener(ChangeHandler(this));
    }
}

void SliderController::Hide() {
    UIComponent::Hide();
    if (Engine::Slider* s = Slider()) s->onValueChanged.RemoveListener(ChangeHandler(this));
}

void SliderController::OnValueChanged(float) {}

}  // namespace Korvanta
