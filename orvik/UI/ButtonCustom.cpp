/*
 * Passes the pointer events on to the engine's button, then records them in two flags and raises
 * the matching event. The flag changes before the event goes out, so a handler that reads it sees
 * the new state.
 */
#include "orvik/UI/ButtonCustom.h"

#include "orvik/Utils/ActionExtentions.h"

namespace Orvik::UI {

void ButtonCustom::OnPointerEnter(Engine::PointerEventData& eventData) {
    Button::OnPointerEnter(eventData);
    PointerEnter = true;
    ActionExtentions::SafeInvoke(OnPointerEnterAction);
}

void ButtonCustom::OnPointerExit(Engine::PointerEventData& eventData) {
    Button::OnPointerExit(eventData);
    PointerEnter = false;
    ActionExtentions::SafeInvoke(OnPointerExitAction);
}

void ButtonCustom::OnPointerDown(Engine::PointerEventData& eventData) {
    Button::OnPointerDown(eventData);
    Pressed = true;
    ActionExtentions::SafeInvoke(OnPointerDownAction);
}

void ButtonCustom::OnPointerUp(Engine::PointerEventData& eventData) {
    Button::OnPointerUp(eventData);
    Pressed = false;
    ActionExtentions::SafeInvoke(OnPointerUpAction);
}

void ButtonCustom::OnDisable() {
    Button::OnDisable();
    // A held button is let go in the order of a real release, up and then exit. The flags are
    // cleared first, so a second disable raises nothing.
    if (!Pressed) return;
    Pressed = false;
    ActionExtentions::SafeInvoke(OnPointerUpAction);
    if (!PointerEnter) return;
    PointerEnter = false;
    ActionExtentions::SafeInvoke(OnPointerExitAction);
}

}  // namespace Orvik::UI
