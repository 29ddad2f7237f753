/*
 * Turns pointer events and interactability into one state and paints the target graphic with that
 * state's colour. Handlers only record flags and then call RefreshTransition, which derives the
 * state afresh each time, so no stored state can go stale. OnDisable clears both pointer flags.
 */
#include "engine/UI/Selectable.h"

#include "engine/Objects/SceneObject.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"

namespace Engine {

void Selectable::SetInteractable(bool interactable) {
    if (interactable == _interactable) return;
    _interactable = interactable;
    RefreshTransition();
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::AllowsInteraction(*GetSceneObject()); }

// The order of the tests is the priority: disabled hides a press, and a press hides a hover. A
// press dragged off the widget still reads Pressed, since only the left button's release or
// OnDisable clears _pointerDown.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown) return SelectionState::Pressed;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshTransition() {
    Graphic* target = targetGraphic.Get();
    if (!target || transition != Transition::ColorTint) return;
    Color tint = colors.normalColor;
    switch (CurrentSelectionState()) {
        case SelectionState::Normal: tint = colors.normalColor; break;
        case SelectionState::Highlighted: tint = colors.highlightedColor; break;
        case SelectionState::Pressed: tint = colors.pressedColor; break;
        case SelectionState::Disabled: tint = colors.disabledColor; break;
    }
    target->SetTintColor(tint * colors.colorMultiplier);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    RefreshTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    RefreshTransition();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    _pointerDown = true;
    RefreshTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    _pointerDown = false;
    RefreshTransition();
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { RefreshTransition(); }

void Selectable::OnDisable() {
    _pointerDown = false;
    _pointerInside = false;
    // Painted directly, since RefreshTransition would choose the disabled colour for a
    // non-interactable widget.
    if (Graphic* target = targetGraphic.Get(); target && transition == Transition::ColorTint)
        target->SetTintColor(colors.normalColor * colors.colorMultiplier);
}

// Polled because a canvas group's change sends no call here.
void Selectable::Update() { RefreshTransition(); }

}  // namespace Engine
