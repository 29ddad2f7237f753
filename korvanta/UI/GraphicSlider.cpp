#include "korvanta/UI/GraphicSlider.h"

#include "engine/UI/Slider.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/UI/ClickSound.h"

namespace Korvanta {

void GraphicSlider::Init() {
    SliderController::Init();
    _globalVariables = GlobalVariablesHolderSO::Instance();
}

void GraphicSlider::Show() {
    if (GlobalVariablesHolderSO* globals = _globalVariables.Get()) {
        _previousQualityLevel = globals->QualityLevel();
        if (Engine::Slider* s = Slider()) s->SetValueWithoutNotify(static_cast<float>(globals->QualityLevel()));
    }
    SliderController::Show();
}

void GraphicSlider::OnValueChanged(float value) {
    if (GlobalVariablesHolderSO* globals = _globalVariables.Get()) {
        globals->SetQualityLevel(static_cast<std::int32_t>(value));
        globals->SaveInstant();
    }
    ClickSound::Play();
}

void GraphicSlider::SetQuality() {
    GlobalVariablesHolderSO* globals = _globalVariables.Get();
    if (!globals || globals->QualityLevel() == _previousQualityLevel) return;
    // Remembered, so a second change within the same show (2 to 1, applied, back to 2) is put in
    // force too rather than compared with the level shown at first.
    _previousQualityLevel = globals->QualityLevel();
    EventManager::SettingsChanged(_previousQualityLevel);
}

}  // namespace Korvanta
