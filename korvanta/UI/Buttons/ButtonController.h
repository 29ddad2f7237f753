#pragma once

#include "engine/Objects/Ref.h"
#include "korvanta/UI/UIComponent.h"

namespace Engine {
class Button;
}

namespace Korvanta {

// The game's side of a toolkit button: between Show and Hide its OnClick listens to the button's
// clicks, and every click plays the shared click sound first. Listeners that designers bind to the
// same toolkit button (the views' operations) run besides it, in the order they were added.
class ButtonController : public UIComponent {
public:
    // Designer-set: empty takes the button on the same object, on first use.
    Engine::Ref<Engine::Button> button;

    Engine::Button* Button();

    void Init() override;
    // Shown twice without a hide, it still listens once.
    void Show() override;
    void Hide() override;

    virtual void OnClick();
    virtual void SetInteractable(bool value);
    virtual void PlayDefaultClickSound();
};

}  // namespace Korvanta
