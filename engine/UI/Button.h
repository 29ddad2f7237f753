#pragma once

#include "engine/UI/IPointerClickHandler.h"
#include "engine/UI/Selectable.h"
#include "engine/UI/UIEvent.h"

namespace Engine {

// A button: a click on it (a press and release over it that did not become a drag) or Press()
// runs its listeners, in the order they were added.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    // What a click does: nothing unless its object is active in the hierarchy, the button is
    // enabled and interactable; otherwise every listener of onClick, at once.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace Engine
