#pragma once

#include "engine/Objects/Ref.h"
#include "korvanta/UI/UIComponent.h"

namespace Engine {
class Slider;
}

namespace Korvanta {

// The game's side of a toolkit slider: between Show and Hide its OnValueChanged hears the slider's
// changes.
class SliderController : public UIComponent {
public:
    // Designer-set: empty takes the slider on the same object.
    Engine::Ref<Engine::Slider> slider;

    Engine::Slider* Slider();

    void Init() override;
    // Shown twice without a hide, it still listens once.
    void Show() override;
    void Hide() override;

    // Nothing here.
    virtual void OnValueChanged(float value);
};

}  // namespace Korvanta
