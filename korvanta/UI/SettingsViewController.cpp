/*
 * Carries Init, Show and Hide to the two sliders and the background, and writes the version label
 * once at Init. Show pauses time and Hide releases it, so the two calls have to come in pairs.
 */
#include "korvanta/UI/SettingsViewController.h"

#include "engine/Runtime/Application.h"
#include "engine/UI/Text.h"
#include "korvanta/Core/TimeManager.h"
#include "korvanta/UI/BlurredBackground.h"
#include "korvanta/UI/GraphicSlider.h"
#include "korvanta/UI/SoundOnOffSlider.h"
#include "korvanta/UI/ViewAnimations.h"

namespace Korvanta {

void SettingsViewController::Init() {
    ViewController::Init();
    if (soundOnOffSlider) soundOnOffSlider->Init();
    if (graphicSlider) graphicSlider->Init();
    if (blurredBackground) blurredBackground->Init();
    if (versionText) versionText->SetText("v" + Engine::Application::Version());
}

void SettingsViewController::Show() {
    ViewController::Show();
    if (soundOnOffSlider) soundOnOffSlider->Show();
    if (graphicSlider) graphicSlider->Show();
    if (blurredBackground) blurredBackground->Show();
    if (TimeManager* time = TimeManager::Instance()) time->PauseTime();
    // Played after time has been paused, so a tween that ran on scaled time would stand still
    // here.
    ViewAnimations::Play(animations, true);
}

void SettingsViewController::Hide() {
    ViewController::Hide();
    if (soundOnOffSlider) soundOnOffSlider->Hide();
    if (graphicSlider) graphicSlider->Hide();
    if (blurredBackground) blurredBackground->Hide();
    // This does not depend on the shown flag: a Hide without a Show before it still calls
    // ReleaseTime.
    if (TimeManager* time = TimeManager::Instance()) time->ReleaseTime();
}

}  // namespace Korvanta
