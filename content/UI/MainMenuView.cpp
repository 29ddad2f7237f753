/*
 * Builds the main menu screen: a view with its controller, a title and subtitle, and three buttons
 * that each send a screen event. The event names match the transitions in MainMenuScreens, so this
 * code never touches the other screens. PLAY and GARAGE share a parent rectangle that slides in as
 * one.
 */
#include "content/UI/MainMenuView.h"

#include <string>

#include "content/UI/MenuStyle.h"
#include "content/UI/MenuView.h"
#include "content/UI/ScreenEventButton.h"
#include "engine/Animation/TweenAnimation.h"
#include "engine/UI/Button.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "korvanta/Helper/GameEventNameStrings.h"
#include "korvanta/UI/MainMenuViewController.h"

namespace Content {

Korvanta::MainMenuViewController* MainMenuView::Build(Engine::Transform* canvas, Engine::View*& view) {
    using Names = Korvanta::Helper::GameEventNameStrings;
    auto* controller = MenuView::Add<Korvanta::MainMenuViewController>(canvas, Name, view);
    Engine::Transform* root = controller->GetTransform();

    Engine::Text* title = MenuStyle::Label("Title", root, "KORVANTA", 150, {0.5f, 1}, {0, -150}, {1400, 200});
    title->SetColor(MenuStyle::Accent);
    MenuStyle::Label("Subtitle", root, "CRASH  RACING", 56, {0.5f, 1}, {0, -265}, {1000, 80});

    Engine::RectTransform* buttons = Engine::DefaultControls::CreateRect("Buttons", root);
    // Anchored to the bottom right corner, so the pair keeps its distance from that corner at any
    // screen shape.
    Engine::DefaultControls::Place(*buttons, {1, 0}, {1, 0}, {-420, 230}, {700, 360});
    Engine::Button* play = MenuStyle::Button("PlayButton", buttons->GetTransform(), "PLAY", MenuStyle::Go, {0.5f, 0.5f}, {0, 80}, {620, 190});
    // Must come after MenuStyle::Button, which has already set the label to the common size of 64.
    if (Engine::Transform* label = play->GetTransform()->Find("Label"))
        label->GetSceneObject()->GetComponent<Engine::Text>()->SetFontSize(96);
    ScreenEventButton::AddTo(*play, std::string(Names::OnGoToModes));
    MenuStyle::Clicks(*play);
    Engine::Button* garage =
        MenuStyle::Button("GarageButton", buttons->GetTransform(), "GARAGE", MenuStyle::Neutral, {0.5f, 0.5f}, {0, -110}, {480, 140});
    ScreenEventButton::AddTo(*garage, std::string(Names::OnGoToGarage));
    MenuStyle::Clicks(*garage);

    Engine::Button* settings = MenuStyle::IconButton("SettingsButton", root, "Gear", MenuStyle::PanelColour, {1, 1}, {-110, -110}, 150);
    ScreenEventButton::AddTo(*settings, SettingsEvent);
    MenuStyle::Clicks(*settings);

    // Only the box is animated; the two buttons move along as its children, while the titles and
    // the gear stay put.
    controller->animations = {MenuStyle::SlideIn(*buttons, {0, -420}, 0.45f)};
    return controller;
}

}  // namespace Content
