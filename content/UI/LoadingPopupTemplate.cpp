/*
 * Holds the builder of the loading popup and registers it as a template. The builder works on the
 * root it is given, adding the popup and its controller first, then a backdrop, a panel and the
 * panel's contents. Two moving parts are left for others to drive: the dots go to the popup
 * controller, and the fill goes to a progress bar component that also gets the controller.
 */
#include "content/UI/LoadingPopupTemplate.h"

#include "content/UI/LoadingProgressBar.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/Image.h"
#include "engine/UI/Popup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "korvanta/UI/LoadingPopupController.h"

namespace Content {

namespace {

using Engine::Color;
using Engine::DefaultControls;

constexpr Color Backdrop{0.04f, 0.05f, 0.08f, 0.8f};
constexpr Color PanelColour{0.13f, 0.16f, 0.22f, 1.0f};
constexpr Color Accent{0.98f, 0.62f, 0.12f, 1.0f};
constexpr Color Track{0.06f, 0.07f, 0.10f, 1.0f};
constexpr Color Ink{0.96f, 0.97f, 0.99f, 1.0f};

constexpr float BarWidth = 780;   // reference pixels
constexpr float BarHeight = 44;   // reference pixels
constexpr float TitleSize = 92;   // reference pixels per em

void Build(Engine::SceneObject& root) {
    auto* rect = root.AddComponent<Engine::RectTransform>();
    DefaultControls::Stretch(*rect);
    root.AddComponent<Engine::CanvasGroup>();
    auto* popup = root.AddComponent<Engine::Popup>();
    auto* controller = root.AddComponent<Korvanta::LoadingPopupController>();
    controller->uiPopup = popup;

    // It takes every pointer, so nothing behind it can be pressed while a scene loads.
    Engine::Image* backdrop = DefaultControls::CreateImage("Backdrop", root.GetTransform());
    backdrop->SetColor(Backdrop);
    DefaultControls::Stretch(*backdrop->GetRectTransform());

    Engine::Image* panel = DefaultControls::CreatePanel("Panel", root.GetTransform(), PanelColour);
    DefaultControls::Place(*panel->GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1040, 480});
    // Only the backdrop has to stop pointers, so the panel leaves them to it.
    panel->raycastTarget = false;

    Engine::Image* car = DefaultControls::CreateImage("Car", panel->GetTransform(), "Car");
    car->SetColor(Accent);
    car->raycastTarget = false;
    DefaultControls::Place(*car->GetRectTransform(), {0.5f, 1}, {0.5f, 1}, {0, -110}, {176, 176});

    // "Loading" ends where the dots begin, so the word stays put while they run.
    Engine::Text* title = DefaultControls::CreateText("Title", panel->GetTransform(), "Loading", TitleSize);
    title->SetAlignment(Engine::TextAnchor::MiddleRight);
    title->SetColor(Ink);
    // The pivot is on the right edge, so the word ends at 110. The dots have theirs on the left
    // edge and begin at 114, which keeps a gap of 4 pixels however many there are.
    DefaultControls::Place(*title->GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {110, -10}, {600, 130}, {1, 0.5f});
    Engine::Text* dots = DefaultControls::CreateText("Dots", panel->GetTransform(), "", TitleSize);
    dots->SetAlignment(Engine::TextAnchor::MiddleLeft);
    dots->SetColor(Ink);
    DefaultControls::Place(*dots->GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {114, -10}, {200, 130}, {0, 0.5f});
    controller->tripleDotText = dots;

    Engine::Image* track = DefaultControls::CreatePanel("ProgressBar", panel->GetTransform(), Track);
    // The fill takes the same multiplier, so both panels scale their borders alike.
    track->SetPixelsPerUnitMultiplier(1.6f);
    DefaultControls::Place(*track->GetRectTransform(), {0.5f, 0}, {0.5f, 0}, {0, 80}, {BarWidth, BarHeight});
    Engine::Image* fill = DefaultControls::CreatePanel("Fill", track->GetTransform(), Accent);
    fill->SetPixelsPerUnitMultiplier(1.6f);
    fill->raycastTarget = false;
    // The anchors pin the fill to the track's left edge and stretch it over the track's full
    // height. Its width starts at 0, and with the pivot on the left a greater width grows to the
    // right only.
    DefaultControls::Place(*fill->GetRectTransform(), {0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0.5f});
    auto* bar = track->GetSceneObject()->AddComponent<LoadingProgressBar>();
    bar->popup = controller;
    bar->fill = fill->GetRectTransform();
    // This makes the smallest fill a square of 44 by 44 pixels.
    bar->minimumFillWidth = BarHeight;
}

}  // namespace

void LoadingPopupTemplate::Register() { Engine::Templates::Register(Key, Build); }

}  // namespace Content
