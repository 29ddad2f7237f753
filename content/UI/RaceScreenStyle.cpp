/*
 * Gives the race views one common look on top of the engine's default controls. Each Create
 * function makes a control under the given parent, colours and places it, and returns it for the
 * caller to wire up; no state is kept between calls. CreateButton restyles a stock button and
 * reaches its caption through LabelOf, whereas CreateRoundButton puts its button together from a
 * disc, an icon and an optional CreateLabel caption.
 */
#include "content/UI/RaceScreenStyle.h"

#include "engine/Objects/SceneObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Content {

using Engine::DefaultControls;

Engine::Image* RaceScreenStyle::CreateBackdrop(Engine::Transform* parent) {
    Engine::Image* backdrop = DefaultControls::CreateImage("Backdrop", parent);
    backdrop->SetColor(Backdrop);
    DefaultControls::Stretch(*backdrop->GetRectTransform());
    return backdrop;
}

Engine::Image* RaceScreenStyle::CreatePanel(const std::string& name, Engine::Transform* parent, const Engine::Vector2& position,
                                            const Engine::Vector2& size, const Engine::Color& colour) {
    Engine::Image* panel = DefaultControls::CreatePanel(name, parent, colour);
    DefaultControls::Place(*panel->GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    // The panel is only a background: taps on its empty parts go on to whatever lies behind it,
    // while the buttons on it have graphics of their own.
    panel->raycastTarget = false;
    return panel;
}

Engine::Button* RaceScreenStyle::CreateButton(const std::string& name, Engine::Transform* parent, const std::string& label,
                                              const Engine::Color& colour, const Engine::Vector2& anchor, const Engine::Vector2& position,
                                              const Engine::Vector2& size, float fontSize) {
    Engine::Button* button = DefaultControls::CreateButton(name, parent, label);
    // The position counts from the anchor point of the parent. With {0.5, 1}, the middle of the
    // top edge, a negative y therefore moves the control down.
    DefaultControls::Place(*button->GetComponent<Engine::RectTransform>(), anchor, anchor, position, size);
    if (auto* image = button->GetComponent<Engine::Image>()) image->SetColor(colour);
    if (Engine::Text* text = LabelOf(*button)) {
        text->SetFontSize(fontSize);
        // Weighs the channels by how bright they look, green most and blue least, and picks the
        // ink that stands out. A gold of (1, 0.8, 0.18) gives about 0.79 and gets dark ink; a
        // green of (0.30, 0.74, 0.36) gives about 0.57 and gets the light one.
        const bool light = colour.r * 0.3f + colour.g * 0.59f + colour.b * 0.11f > 0.6f;
        text->SetColor(light ? DarkInk : Ink);
    }
    return button;
}

Engine::Button* RaceScreenStyle::CreateRoundButton(const std::string& name, Engine::Transform* parent, const std::string& icon,
                                                   const std::string& caption, const Engine::Color& colour, const Engine::Vector2& anchor,
                                                   const Engine::Vector2& position, float diameter) {
    Engine::Image* disc = DefaultControls::CreateImage(name, parent, "Circle");
    disc->SetColor(colour);
    DefaultControls::Place(*disc->GetRectTransform(), anchor, anchor, position, {diameter, diameter});
    auto* button = disc->GetSceneObject()->AddComponent<Engine::Button>();
    // The disc is the graphic that shows the pressed state. The icon and the caption are kept out
    // of raycasts, so the disc also receives the taps.
    button->targetGraphic = disc;
    Engine::Image* glyph = DefaultControls::CreateImage("Icon", disc->GetTransform(), icon);
    glyph->SetColor(Ink);
    glyph->raycastTarget = false;
    // A caption makes the icon smaller and lifts it. For a diameter of 200 the icon is 110 and
    // centred without one; with one it is 84, raised by 20, and its lower edge at -22 just clears
    // the caption box, which runs from -25 to -75.
    const float iconSize = caption.empty() ? diameter * 0.55f : diameter * 0.42f;
    DefaultControls::Place(*glyph->GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, caption.empty() ? 0 : diameter * 0.1f},
                           {iconSize, iconSize});
    if (!caption.empty()) {
        // Named as LabelOf expects, so the caption of a round button can be found in the same way;
        // a button without a caption yields null there.
        Engine::Text* text = CreateLabel("Label", disc->GetTransform(), caption, diameter * 0.17f, Ink, {0.5f, 0.5f},
                                         {0, -diameter * 0.25f}, {diameter, diameter * 0.25f});
        text->raycastTarget = false;
    }
    return button;
}

Engine::Text* RaceScreenStyle::CreateLabel(const std::string& name, Engine::Transform* parent, const std::string& text, float fontSize,
                                           const Engine::Color& colour, const Engine::Vector2& anchor, const Engine::Vector2& position,
                                           const Engine::Vector2& size) {
    Engine::Text* label = DefaultControls::CreateText(name, parent, text, fontSize);
    // Centred unless the caller changes it on the returned text, as the pause screen's setting
    // rows do.
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetColor(colour);
    DefaultControls::Place(*label->GetRectTransform(), anchor, anchor, position, size);
    return label;
}

Engine::Text* RaceScreenStyle::LabelOf(Engine::Button& button) {
    Engine::Transform* label = button.GetTransform()->Find("Label");
    // Null means either no child of that name or a child without a text, so callers check the
    // result before use.
    return label ? label->GetSceneObject()->GetComponent<Engine::Text>() : nullptr;
}

}  // namespace Content
