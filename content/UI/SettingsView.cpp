/*
 * Assembles the settings screen in code: a view with a blurred backdrop, a centred panel holding a
 * sound row and a quality row, a version text and a close button. Each row builder adds its
 * controller to the slider's own object and returns it, and Build hands both to the settings
 * controller along with the version text. The on/off and version texts are created empty. Closing
 * depends on the order of the click listeners: the quality is applied first, then the event that
 * leaves the screen is sent.
 */
#include "content/UI/SettingsView.h"

#include <string>

#include "content/UI/MenuStyle.h"
#include "content/UI/MenuView.h"
#include "content/UI/ScreenEventButton.h"
#include "engine/Animation/TweenAnimation.h"
#include "engine/Objects/SceneObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "korvanta/Helper/GameEventNameStrings.h"
#include "korvanta/UI/BlurredBackground.h"
#include "korvanta/UI/GraphicSlider.h"
#include "korvanta/UI/NonDrawingGraphic.h"
#include "korvanta/UI/SettingsViewController.h"
#include "korvanta/UI/SoundOnOffSlider.h"

namespace Content {

namespace {

using Engine::DefaultControls;

constexpr float RowLabelX = -300;  // reference pixels from the panel's centre
constexpr float ControlX = 170;
constexpr float LabelSize = 60;

// Whole-number steps turn the slider into a switch: counting from 0, a maximum of 1 gives the
// sound its two positions and a maximum of 2 gives the quality its three.
Engine::Slider* Switch(Engine::Transform* panel, const char* name, float y, float width, float maxValue) {
    Engine::Slider* slider = DefaultControls::CreateSlider(name, panel);
    DefaultControls::Place(*slider->GetComponent<Engine::RectTransform>(), {0.5f, 0.5f}, {0.5f, 0.5f}, {ControlX, y}, {width, 90});
    slider->SetMaxValue(maxValue);
    slider->SetWholeNumbers(true);
    return slider;
}

Korvanta::SoundOnOffSlider* SoundRow(Engine::Transform* panel, float y) {
    MenuStyle::Label("SoundsLabel", panel, "Sounds", LabelSize, {0.5f, 0.5f}, {RowLabelX, y}, {400, 90});
    Engine::Slider* slider = Switch(panel, "SoundSlider", y, 220, 1);
    auto* sound = slider->GetSceneObject()->AddComponent<Korvanta::SoundOnOffSlider>();
    sound->slider = slider;
    sound->onOffText = MenuStyle::Label("OnOff", panel, "", LabelSize, {0.5f, 0.5f}, {ControlX + 210, y}, {180, 90});
    // The whole switch is one control: a tap anywhere on it flips the sound.
    Engine::RectTransform* area = DefaultControls::CreateRect("SoundToggle", panel);
    // Centred at x = 260 and 420 wide, the area runs from 50 to 470, which covers both the slider
    // (60 to 280) and the on/off text (290 to 470). It is made after them, so it lies on top and
    // takes their taps.
    DefaultControls::Place(*area, {0.5f, 0.5f}, {0.5f, 0.5f}, {ControlX + 90, y}, {420, 110});
    area->GetSceneObject()->AddComponent<NonDrawingGraphic>();
    auto* toggle = area->GetSceneObject()->AddComponent<Engine::Button>();
    // The area has no picture of its own, so there is nothing to tint when it is pressed.
    toggle->transition = Engine::Selectable::Transition::None;
    toggle->onClick.AddListener(Engine::Delegate<void()>(sound, &Korvanta::SoundOnOffSlider::OnButtonClick));
    return sound;
}

Korvanta::GraphicSlider* QualityRow(Engine::Transform* panel, float y) {
    MenuStyle::Label("QualityLabel", panel, "Quality", LabelSize, {0.5f, 0.5f}, {RowLabelX, y}, {400, 90});
    Engine::Slider* slider = Switch(panel, "QualitySlider", y, 480, 2);
    const char* presets[] = {"Low", "Medium", "High"};
    // The labels land at x = -40, 170 and 380 for i = 0, 1, 2, the middle one under the slider's
    // centre. Their order is the order of the slider's steps, so a new preset needs a new maximum
    // as well.
    for (int i = 0; i < 3; ++i)
        MenuStyle::Label(std::string(presets[i]) + "Label", panel, presets[i], 40, {0.5f, 0.5f}, {ControlX - 210 + 210.0f * i, y - 80}, {220, 60});
    auto* quality = slider->GetSceneObject()->AddComponent<Korvanta::GraphicSlider>();
    quality->slider = slider;
    return quality;
}

}  // namespace

Korvanta::SettingsViewController* SettingsView::Build(Engine::Transform* canvas, Engine::View*& view) {
    using Names = Korvanta::Helper::GameEventNameStrings;
    auto* settings = MenuView::Add<Korvanta::SettingsViewController>(canvas, Name, view);
    Engine::Transform* root = settings->GetTransform();
    settings->blurredBackground = MenuStyle::BlurredBackdrop(root);

    Engine::Image* panel = DefaultControls::CreatePanel("Panel", root, MenuStyle::PanelColour);
    DefaultControls::Place(*panel->GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1180, 760});
    Engine::Transform* p = panel->GetTransform();
    MenuStyle::Label("Title", p, "SETTINGS", MenuStyle::TitleSize, {0.5f, 1}, {0, -100}, {900, 130});
    settings->soundOnOffSlider = SoundRow(p, 90);
    settings->graphicSlider = QualityRow(p, -90);
    Engine::Text* version = MenuStyle::Label("Version", p, "", 40, {0.5f, 0}, {0, 60}, {600, 60});
    version->SetColor({0.62f, 0.66f, 0.74f, 1});
    settings->versionText = version;

    Engine::Button* close = MenuStyle::IconButton("CloseButton", p, "Cross", {0.82f, 0.26f, 0.24f, 1}, {1, 1}, {-20, -20}, 130);
    // The quality is put in force as the screen closes, before it goes.
    close->onClick.AddListener(Engine::Delegate<void()>(settings->graphicSlider.Get(), &Korvanta::GraphicSlider::SetQuality));
    // Must come after the SetQuality listener: AddTo binds behind the listeners already there, and
    // this event is what leaves the screen.
    ScreenEventButton::AddTo(*close, std::string(Names::OnGoToMainMenu));
    MenuStyle::Clicks(*close);

    settings->animations = {MenuStyle::SlideIn(*panel->GetRectTransform(), {0, -900}, 0.35f)};
    return settings;
}

}  // namespace Content
