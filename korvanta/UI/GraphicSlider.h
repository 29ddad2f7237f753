#pragma once

#include <cstdint>

#include "engine/Objects/Ref.h"
#include "korvanta/UI/SliderController.h"

namespace Korvanta {

class GlobalVariablesHolderSO;

// The graphics quality setting: moving it stores and saves the chosen preset index at once, and
// SetQuality (bound to the button that closes the screen) puts a changed level in force.
class GraphicSlider : public SliderController {
public:
    void Init() override;
    // Shows the saved level without announcing it, and remembers it as the level in force.
    void Show() override;
    // The value truncated to a preset index, saved at once; then the click sound.
    void OnValueChanged(float value) override;
    // SettingsChanged with the saved level when it differs from the level in force, which it then is.
    void SetQuality();

private:
    // Run time.
    Engine::Ref<GlobalVariablesHolderSO> _globalVariables;
    std::int32_t _previousQualityLevel = 0;  // the preset index last put in force
};

}  // namespace Korvanta
