/*
 * Assembles the pause view and wires its controls in a single pass. Build makes the view and its
 * controller first, because the rows, the buttons and the entrance tween are all stored in or
 * bound to that controller. The row helpers each create a slider, add the component that works
 * with it and return that component for a field of the controller. Resume leaves through an event
 * sent to the screen graph, while retry, home and skip call the controller's own methods.
 */
#include "content/UI/PauseScreen.h"

#include "content/UI/MenuStyle.h"
#include "content/UI/RaceScreenStyle.h"
#include "engine/Animation/TweenAnimation.h"
#include "engine/UI/Button.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScreenGraph.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "korvanta/UI/BlurredBackground.h"
#include "korvanta/UI/Buttons/RewardedButton.h"
#include "korvanta/UI/GraphicSlider.h"
#include "korvanta/UI/NonDrawingGraphic.h"
#include "korvanta/UI/PauseViewController.h"
#include "korvanta/UI/SoundOnOffSlider.h"

namespace Content {

namespace {

using Style = RaceScreenStyle;

// The panel springs up from a little smaller each time the view opens.
void AddEntrance(Engine::SceneObject& panel, Korvanta::PauseViewController& view) {
    auto* grow = panel.AddComponent<Engine::TweenAnimation>();
    grow->animationType = Engine::TweenAnimation::AnimationType::Scale;
    grow->endValue = {0.85f, 0.85f, 1};
    // Turns the tween round: endValue becomes the starting scale, so the panel grows from 0.85 to
    // its own size rather than shrinking to it.
    grow->isFrom = true;
    grow->duration = 0.3f;
    grow->easeType = Engine::Ease::OutBack;
    // The tween does not start by itself; it goes into the view's animations list, to be played
    // from there.
    grow->autoPlay = false;
    view.animations.emplace_back(grow);
}

// A captioned slider row.
Engine::Slider* AddSettingRow(Engine::Transform* panel, const char* name, const char* caption, float y, float maxValue) {
    // Caption and slider share the same y and sit side by side: the caption spans x -480 to -120,
    // the slider -90 to 430, which leaves 30 units between them.
    Style::CreateLabel(std::string(name) + "Label", panel, caption, 56, Style::Ink, {0.5f, 1}, {-300, y}, {360, 90})
        ->SetAlignment(Engine::TextAnchor::MiddleLeft);
    Engine::Slider* slider = Engine::DefaultControls::CreateSlider(name, panel);
    Engine::DefaultControls::Place(*slider->GetComponent<Engine::RectTransform>(), {0.5f, 1}, {0.5f, 1}, {170, y}, {520, 70});
    // Whole numbers make maxValue the last step of the scale: a top of 1 serves a switch, a top of
    // 2 a short list of levels.
    slider->SetWholeNumbers(true);
    slider->SetMaxValue(maxValue);
    return slider;
}

// The sound switch: the whole row is one control, a tap anywhere on it flips the sound; the slider
// only shows the state.
Korvanta::SoundOnOffSlider* AddSoundRow(Engine::Transform* panel, float y) {
    Engine::Slider* slider = AddSettingRow(panel, "SoundSlider", "SOUND", y, 1);
    // The narrowing also makes room for the state text. At 220 wide the slider ends at x 280 and
    // the text begins at 290; at the row's usual 520 it would run on to 430, under the text.
    slider->GetComponent<Engine::RectTransform>()->SetSizeDelta({220, 70});  // units: an on/off switch, not a scale
    auto* sound = slider->GetSceneObject()->AddComponent<Korvanta::SoundOnOffSlider>();
    sound->slider = slider;
    sound->onOffText = Style::CreateLabel("OnOff", panel, "", 56, Style::Ink, {0.5f, 1}, {380, y}, {180, 90});
    // Created after the slider and the text so that it lies over both and gets the tap first. It
    // spans x 50 to 470, and they span 60 to 470 together.
    Engine::RectTransform* area = Engine::DefaultControls::CreateRect("SoundToggle", panel);
    Engine::DefaultControls::Place(*area, {0.5f, 1}, {0.5f, 1}, {260, y}, {420, 100});
    // A button needs a graphic for taps to hit, and this one supplies it without painting over the
    // row. With nothing visible to tint, the button's transition is off as well.
    area->GetSceneObject()->AddComponent<::NonDrawingGraphic>();
    auto* toggle = area->GetSceneObject()->AddComponent<Engine::Button>();
    toggle->transition = Engine::Selectable::Transition::None;
    toggle->onClick.AddListener(Engine::Delegate<void()>(sound, &Korvanta::SoundOnOffSlider::OnButtonClick));
    return sound;
}

// Moving this slider is not what applies the level: Build binds the component's SetQuality to the
// resume button, so the component returned here has to end up in the controller's field.
Korvanta::GraphicSlider* AddQualityRow(Engine::Transform* panel, float y) {
    Engine::Slider* slider = AddSettingRow(panel, "QualitySlider", "QUALITY", y, 2);
    auto* quality = slider->GetSceneObject()->AddComponent<Korvanta::GraphicSlider>();
    quality->slider = slider;
    return quality;
}

}  // namespace

Korvanta::PauseViewController* PauseScreen::Build(Engine::Transform* parent, Engine::View*& view) {
    auto* controller = Style::CreateView<Korvanta::PauseViewController>(parent, ViewName, view);
    Engine::Transform* root = controller->GetTransform();
    // Made before the panel, so that it stays behind it.
    controller->blurredBackground = MenuStyle::BlurredBackdrop(root);
    Engine::Image* panel = Style::CreatePanel("Panel", root, {0, 0}, {1100, 1000});
    Engine::Transform* p = panel->GetTransform();
    Style::CreateLabel("Title", p, "PAUSED", Style::TitleFontSize, Style::Ink, {0.5f, 1}, {0, -100}, {900, 140});

    controller->soundOnOffSlider = AddSoundRow(p, -245);
    // This has to come before the resume button, whose listener is bound to whatever component the
    // field holds at that moment.
    controller->graphicSlider = AddQualityRow(p, -355);

    Engine::Button* resume = Style::CreateButton("ResumeButton", p, "RESUME", Style::Go, {0.5f, 0}, {0, 430}, {760, 150});
    // The quality is put in force as the view closes, before it goes.
    resume->onClick.AddListener(Engine::Delegate<void()>(controller->graphicSlider.Get(), &Korvanta::GraphicSlider::SetQuality));
    // The unary plus turns the captureless lambda into a plain function pointer for the delegate.
    // No controller is involved: the event alone asks the screen graph to go back.
    resume->onClick.AddListener(Engine::Delegate<void()>(+[] { Engine::ScreenGraph::SendGameEvent(PauseScreen::ResumeEvent); }));
    Engine::Button* retry = Style::CreateButton("RetryButton", p, "RETRY", Style::Plain, {0.5f, 0}, {-200, 250}, {360, 140});
    retry->onClick.AddListener(Engine::Delegate<void()>(controller, &Korvanta::PauseViewController::OnRetryButtonClick));
    Engine::Button* home = Style::CreateButton("HomeButton", p, "HOME", Style::Plain, {0.5f, 0}, {200, 250}, {360, 140});
    home->onClick.AddListener(Engine::Delegate<void()>(controller, &Korvanta::PauseViewController::OnHomeButtonClick));
    Engine::Button* skip = Style::CreateButton("SkipButton", p, "SKIP LEVEL", Style::Reward, {0.5f, 0}, {0, 90}, {760, 120}, 48);
    // The rewarded component sits on the button's own object and is given that button, while the
    // click itself still goes to the controller through the listener below.
    auto* skipButton = skip->GetSceneObject()->AddComponent<Korvanta::RewardedButton>();
    skipButton->button = skip;
    controller->skipLevelButton = skipButton;
    skip->onClick.AddListener(Engine::Delegate<void()>(controller, &Korvanta::PauseViewController::OnSkipButtonClick));

    // The tween goes on the panel and not on the view's root, so the blurred backdrop keeps its
    // full size while the panel springs up.
    AddEntrance(*panel->GetSceneObject(), *controller);
    return controller;
}

}  // namespace Content
