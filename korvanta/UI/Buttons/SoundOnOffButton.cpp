/*
 * Keeps the listener volume, the two state objects and the label in line with the saved sound
 * setting. Init and OnClick both end in SetAudioListener, which reads the setting back from the
 * globals, so the state lives there and the button holds no copy of it.
 */
#include "korvanta/UI/Buttons/SoundOnOffButton.h"

#include "engine/Audio/AudioListener.h"
#include "engine/Objects/SceneObject.h"
#include "engine/UI/Text.h"
#include "korvanta/Helper/LocalizationHelper.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"

namespace Korvanta {

void SoundOnOffButton::Init() {
    ButtonController::Init();
    _globalVariables = GlobalVariablesHolderSO::Instance();
    SetAudioListener();
}

void SoundOnOffButton::SetAudioListener() {
    const GlobalVariablesHolderSO* globals = _globalVariables.Get();
    if (!globals) return;
    const bool sounds = globals->IsSoundsOn();
    Engine::AudioListener::SetVolume(sounds ? 1.0f : 0.0f);
    if (on) on->SetActive(sounds);
    if (off) off->SetActive(!sounds);
    SetText();
}

void SoundOnOffButton::SetText() {
    Engine::Text* label = text.Get();
    const GlobalVariablesHolderSO* globals = _globalVariables.Get();
    if (!label || !globals) return;
    using Helper::LocalizationHelper;
    label->SetText(LocalizationHelper::GetTranslation("SOUNDS") + " : " + LocalizationHelper::GetTranslation(globals->IsSoundsOn() ? "ON" : "OFF"));
}

void SoundOnOffButton::OnClick() {
    PlayDefaultClickSound();
    // The flip comes before SetAudioListener, which reads the setting afresh; in the other order
    // the click would apply the old state.
    if (GlobalVariablesHolderSO* globals = _globalVariables.Get()) {
        globals->SetIsSoundsOn(!globals->IsSoundsOn());
        globals->SaveInstant();
    }
    SetAudioListener();
}

}  // namespace Korvanta
