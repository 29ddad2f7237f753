#pragma once

#include "engine/Objects/Ref.h"
#include "korvanta/UI/SliderController.h"

namespace Engine {
class Text;
}

namespace Korvanta {

class GlobalVariablesHolderSO;

// The sound switch drawn as a two-position slider: its toggle control (bound to OnButtonClick)
// switches sound on or off and saves it; the slider only shows the state (moving it changes nothing).
class SoundOnOffSlider : public SliderController {
public:
    // Designer-set.
    Engine::Ref<Engine::Text> onOffText;

    // Shows the saved state without announcing it and sets the listener's volume.
    void Init() override;
    // Listener volume 1 or 0; the label the translation of "ON" or "OFF" (empty without one).
    void SetAudioListener();
    // Toggles and saves the setting, shows it, then clicks (silent when sound was just switched off).
    void OnButtonClick();

private:
    void ShowState();

    // Run time.
    Engine::Ref<GlobalVariablesHolderSO> _globalVariables;
};

}  // namespace Korvanta
