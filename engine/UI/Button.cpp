/*
 * Left clicks and direct calls both pass through Press, which checks the button's state first.
 */
#include "engine/UI/Button.h"

namespace Engine {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke(this);
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    Press();
}

}  // namespace Engine
