/*
 * Builds the category unlock popup on a root object handed over by the template registry. Register
 * files Build under the header's key, so it has to run before the popup is requested by that key.
 * Build puts the popup and its controller on the root, adds the backdrop and the panel, and ends
 * by giving the controller the headline and the picture, which are both left blank here.
 */
#include "content/UI/RaceModeUnlockPopupTemplate.h"

#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/Image.h"
#include "engine/UI/Popup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "korvanta/UI/RaceModeUnlockPopupController.h"
#include "korvanta/UI/SpriteUIAddressableAtlas.h"

namespace Content {

namespace {

using Engine::Color;
using Engine::DefaultControls;

// Channels run from 0 to 1. The alpha of 0.80 lets a fifth of the screen behind show through.
constexpr Color Backdrop{0.04f, 0.05f, 0.08f, 0.80f};
constexpr Color PanelColour{0.13f, 0.16f, 0.22f, 1.0f};
constexpr Color Frame{0.98f, 0.62f, 0.12f, 1.0f};
constexpr Color Ink{0.96f, 0.97f, 0.99f, 1.0f};
constexpr Color Go{0.30f, 0.74f, 0.36f, 1.0f};

void Build(Engine::SceneObject& root) {
    auto* rect = root.AddComponent<Engine::RectTransform>();
    DefaultControls::Stretch(*rect);
    root.AddComponent<Engine::CanvasGroup>();
    auto* popup = root.AddComponent<Engine::Popup>();
    auto* controller = root.AddComponent<Korvanta::RaceModeUnlockPopupController>();
    controller->uiPopup = popup;

    // First child, so it is drawn behind the panel. Its raycast target is not switched off as the
    // panel's is, so taps beside the play button end here instead of reaching the screen below.
    Engine::Image* backdrop = DefaultControls::CreateImage("Backdrop", root.GetTransform());
    backdrop->SetColor(Backdrop);
    DefaultControls::Stretch(*backdrop->GetRectTransform());

    Engine::Image* panel = DefaultControls::CreatePanel("Panel", root.GetTransform(), PanelColour);
    DefaultControls::Place(*panel->GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1200, 860});
    panel->raycastTarget = false;
    Engine::Image* frame = DefaultControls::CreateImage("Frame", panel->GetTransform(), "PanelOutline");
    // Slicing keeps the outline's border at an even thickness while the sprite is stretched over
    // the 1200 by 860 panel.
    frame->SetType(Engine::Image::Type::Sliced);
    frame->SetColor(Frame);
    frame->raycastTarget = false;
    DefaultControls::Stretch(*frame->GetRectTransform());

    // Room for two lines: a long category name wraps rather than losing its words.
    Engine::Text* headline = DefaultControls::CreateText("Text", panel->GetTransform(), "", 68);
    headline->SetAlignment(Engine::TextAnchor::MiddleCenter);
    headline->SetColor(Ink);
    DefaultControls::Place(*headline->GetRectTransform(), {0.5f, 1}, {0.5f, 1}, {0, -130}, {1100, 190});

    Engine::Image* picture = DefaultControls::CreateImage("Thumbnail", panel->GetTransform());
    picture->raycastTarget = false;
    // Off while there is no sprite to show, as an image without one would appear as a blank
    // rectangle. The 592 by 333 box below has a 16:9 shape.
    picture->SetEnabled(false);
    DefaultControls::Place(*picture->GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {592, 333});
    auto* thumbnail = picture->GetSceneObject()->AddComponent<Korvanta::UI::SpriteUIAddressableAtlas>();
    thumbnail->image = picture;

    Engine::Button* play = DefaultControls::CreateButton("PlayButton", panel->GetTransform(), "PLAY");
    DefaultControls::Place(*play->GetComponent<Engine::RectTransform>(), {0.5f, 0}, {0.5f, 0}, {0, 130}, {520, 150});
    if (auto* image = play->GetComponent<Engine::Image>()) image->SetColor(Go);
    // The caption is found by its child name. If the child or its text is absent, the button still
    // works and just keeps its default lettering.
    if (Engine::Transform* label = play->GetTransform()->Find("Label"))
        if (auto* text = label->GetSceneObject()->GetComponent<Engine::Text>()) {
            text->SetColor(Ink);
            text->SetFontSize(64);
        }
    play->onClick.AddListener(Engine::Delegate<void()>(controller, &Korvanta::RaceModeUnlockPopupController::OnPlayButtonClick));

    controller->text = headline;
    controller->thumbnail = thumbnail;
}

}  // namespace

void RaceModeUnlockPopupTemplate::Register() { Engine::Templates::Register(Key, Build); }

}  // namespace Content
