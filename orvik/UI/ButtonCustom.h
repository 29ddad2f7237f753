#pragma once

#include "engine/Core/Event.h"
#include "engine/UI/Button.h"

namespace Orvik::UI {

// A button that also tells when a pointer is over it and while it is held, for controls that act
// while touched rather than on a click.
class ButtonCustom : public Engine::Button {
public:
    Engine::Event<void()> OnPointerEnterAction;
    Engine::Event<void()> OnPointerExitAction;
    Engine::Event<void()> OnPointerDownAction;
    Engine::Event<void()> OnPointerUpAction;

    // Run-time state.
    bool PointerEnter = false;
    bool Pressed = false;

    void OnPointerEnter(Engine::PointerEventData& eventData) override;
    void OnPointerExit(Engine::PointerEventData& eventData) override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    // A button switched off under a finger lets go of it, so that nothing stays held.
    void OnDisable() override;
};

}  // namespace Orvik::UI
