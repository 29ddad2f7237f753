/*
 * Keeps the slider position, the listener volume and the label in step with one saved flag. Init
 * fetches the settings holder and applies the flag; a click flips it, saves it and applies it
 * again. Without a holder the position, volume and label stay as they are.
 */
#include "korvanta/UI/SoundOnOffSlider.h"

#include "engine/Audio/AudioListener.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "korvanta/Helper/LocalizationHelper.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/UI/ClickSound.h"

namespace Korvanta {

void SoundOnOffSlider::Init() {
    SliderController::Init();
    _globalVariables = GlobalVariablesHolderSO::Instance();
    ShowState();
    SetAudioListener();
}

void SoundOnOffSlider::ShowState() {
    const GlobalVariablesHolderSO* globals = _globalVariables.Get();
    // Set without notifying, so showing the state does not come back as a change made by the
    // player.
    if (Engine::Slider* s = Slider(); s && globals) s->SetValueWithoutNotify(globals->IsSoundsOn() ? 1.0f : 0.0f);
}

void SoundOnOffSlider::SetAudioListener() {
    const GlobalVariablesHolderSO* globals = _globalVariables.Get();
    if (!globals) return;
    const bool on = globals->IsSoundsOn();
    Engine::AudioListener::SetVolume(on ? 1.0f : 0.0f);
    // A missing term translates to the empty text, which is what the label then shows.
    if (Engine::Text* label = onOffText.Get()) label->SetText(Helper::LocalizationHelper::GetTranslation(on ? "ON" : "OFF"));
}

void SoundOnOffSlider::OnButtonClick() {
    if (GlobalVariablesHolderSO* globals = _globalVariables.Get()) {
        globals->SetIsSoundsOn(!globals->IsSoundsOn());
        globals->SaveInstant();
    }
    // Both calls read the flag back from the settings, so they have to follow the flip.
    ShowState();
    SetAudioListener();
    // Played once the volume is set, so the click that switches sound on is heard.
    ClickSound::Play();
}

}  // namespace Korvanta
