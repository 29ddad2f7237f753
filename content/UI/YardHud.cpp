/*
 * Builds the yard's interface: a HUD with speed, frame rate and two switches, and beside it a menu
 * that leads to other scenes. Both roots are switched off while they are filled and on again at
 * the end, so their components wake with their references already set. The HUD is built first and
 * the menu second, as siblings on the canvas, so the menu draws over the HUD. Build returns the
 * speed readout, for the caller to connect.
 */
#include "content/UI/YardHud.h"

#include <string>

#include "engine/Objects/SceneObject.h"
#include "engine/Text/TextAnchor.h"
#include "engine/UI/Button.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "korvanta/Core/GlobalSceneManager.h"
#include "orvik/UI/CarStateUI.h"
#include "orvik/UI/FPSCounter.h"
#include "orvik/UI/Menu.h"
#include "orvik/UI/QualitySwitch.h"
#include "orvik/UI/TargetFrameSwitch.h"

namespace Content {

namespace {

using Engine::DefaultControls;
using Engine::Vector2;

constexpr Engine::Color kInk{0.97f, 0.97f, 1.0f, 1};  // figures over the scene: light on the asphalt and the sky

// The anchor also serves as the pivot, so the offset runs from a point of the parent to the same
// point of the label. With {1, 1} and {-24, -20}, the label's top right corner sits 24 left of and
// 20 below the parent's.
Engine::Text* Label(const char* name, Engine::Transform* parent, const Vector2& anchor, const Vector2& at, const Vector2& size,
                    float fontSize, Engine::TextAnchor alignment) {
    Engine::Text* text = DefaultControls::CreateText(name, parent, "", fontSize);
    DefaultControls::Place(*text->GetComponent<Engine::RectTransform>(), anchor, anchor, at, size, anchor);
    text->SetAlignment(alignment);
    return text;
}

// A panel that takes clicks, with its label: what the two switches sit on.
Engine::Text* SwitchPanel(const char* name, Engine::Transform* parent, float y) {
    Engine::Image* panel = DefaultControls::CreatePanel(name, parent, {0.1f, 0.12f, 0.18f, 0.7f});
    // Here y is the panel's top edge, measured from the top of the screen. At 70 high, the panel
    // at -80 ends at -150, which leaves 14 before the one at -164.
    DefaultControls::Place(*panel->GetComponent<Engine::RectTransform>(), {1, 1}, {1, 1}, {-24, y}, {300, 70}, {1, 1});
    Engine::Text* text = DefaultControls::CreateText("Label", panel->GetTransform(), "", 30);
    DefaultControls::Stretch(*text->GetComponent<Engine::RectTransform>(), 8);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetColor(kInk);
    return text;
}

void BuildMenu(Engine::Transform* canvas) {
    auto* root = DefaultControls::CreateRect(YardHud::MenuName, canvas);
    DefaultControls::Stretch(*root);
    // Off until the end of the function, so that the menu does not wake before its parts and
    // buttons are assigned.
    root->GetSceneObject()->SetActive(false);
    auto* menu = root->GetSceneObject()->AddComponent<Orvik::UI::Menu>();
    menu->CanHideMainMenu = true;

    Engine::Image* main = DefaultControls::CreatePanel("Main", root->GetTransform(), {0.06f, 0.08f, 0.12f, 0.85f});
    DefaultControls::Place(*main->GetComponent<Engine::RectTransform>(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {520, 560});
    menu->MainParent = main->GetSceneObject();
    Engine::Text* title = Label("Title", main->GetTransform(), {0.5f, 1}, {0, -30}, {480, 70}, 44, Engine::TextAnchor::MiddleCenter);
    title->SetText("Scenes");
    const std::pair<const char*, const char*> scenes[] = {
        {"Vehicle Yard", "VehicleYard"}, {"Test Track", "TestTrack"}, {"Main Menu", Korvanta::GlobalSceneManager::MainScene}};
    // The pivot is at the top, so y is each button's upper edge: -130, -260 and -390. With a
    // height of 110 they stand 20 apart and the last ends at -500, inside the panel's 560; a
    // fourth would not fit.
    float y = -130;
    for (const auto& [label, scene] : scenes) {
        Engine::Button* b = DefaultControls::CreateButton(label, main->GetTransform(), label);
        DefaultControls::Place(*b->GetComponent<Engine::RectTransform>(), {0.5f, 1}, {0.5f, 1}, {0, y}, {400, 110}, {0.5f, 1});
        // Each button is paired with a list of scenes, here of one. The menu finds its buttons
        // through this list.
        menu->ButtonScenes.push_back({b, {scene}});
        y -= 130;
    }
    Engine::Text* help = Label("Help", root->GetTransform(), {0, 0}, {24, 24}, {700, 50}, 28, Engine::TextAnchor::LowerLeft);
    // The text is only read, so it must not take pointers meant for what lies under it.
    help->raycastTarget = false;
    help->SetText("WASD walk, mouse look, F get in, Esc menu");
    help->SetColor(kInk);
    menu->HelpTextGO = help->GetSceneObject();
    root->GetSceneObject()->SetActive(true);
}

}  // namespace

Orvik::UI::CarStateUI* YardHud::Build(Engine::Transform* canvas) {
    auto* hud = DefaultControls::CreateRect("Vehicle HUD", canvas);
    DefaultControls::Stretch(*hud);
    hud->GetSceneObject()->SetActive(false);
    Engine::Transform* t = hud->GetTransform();

    // The figure ends 150 from the right edge and the unit begins at 144 (24 + 120), a gap of 6.
    // Aligning one right and the other left keeps them together, as longer speeds grow away from
    // the unit.
    Engine::Text* speed = Label(SpeedName, t, {1, 0}, {-150, 30}, {300, 130}, 110, Engine::TextAnchor::LowerRight);
    Engine::Text* units = Label(UnitsName, t, {1, 0}, {-24, 40}, {120, 60}, 36, Engine::TextAnchor::LowerLeft);
    speed->SetColor(kInk);
    units->SetColor(kInk);
    auto* readout = hud->GetSceneObject()->AddComponent<Orvik::UI::CarStateUI>();
    readout->CurrentSpeedText = speed;
    readout->MeasurementUnits = units;

    Engine::Text* fps = Label("FPS", t, {1, 1}, {-24, -20}, {300, 50}, 32, Engine::TextAnchor::UpperRight);
    fps->SetColor(kInk);
    fps->GetSceneObject()->AddComponent<Orvik::UI::FPSCounter>()->Text = fps;
    Engine::Text* cap = SwitchPanel("Frame Cap", t, -80);
    // SwitchPanel returns the label, and its parent is the panel that takes the clicks, so the
    // switch goes there and not on the text. The quality switch below is attached the same way.
    cap->GetTransform()->Parent()->GetSceneObject()->AddComponent<Orvik::UI::TargetFrameSwitch>()->CurrentFpsText = cap;
    Engine::Text* quality = SwitchPanel("Quality", t, -164);
    quality->GetTransform()->Parent()->GetSceneObject()->AddComponent<Orvik::UI::QualitySwitch>()->CurrentFpsText = quality;
    hud->GetSceneObject()->SetActive(true);

    // The menu hangs from the canvas and not from the HUD, so hiding the HUD leaves it alone.
    BuildMenu(canvas);
    return readout;
}

}  // namespace Content
