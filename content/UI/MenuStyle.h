#pragma once

#include <string>

#include "engine/Core/Color.h"
#include "engine/Core/Vector2.h"

namespace Engine {
class Button;
class RectTransform;
class ScrollRect;
class TweenAnimation;
class Image;
class Text;
class Transform;
}  // namespace Engine

namespace Korvanta {
class BlurredBackground;
class LayoutHelperManager;
}

namespace Content {

// The look of the main menu's screens: their colours, and the few widgets they all build the same
// way (large touch-friendly buttons, titles, panels, the blurred backdrop).
class MenuStyle {
public:
    static constexpr Engine::Color Backdrop{0.04f, 0.05f, 0.08f, 0.55f};  // over the blurred showroom
    static constexpr Engine::Color PanelColour{0.13f, 0.16f, 0.22f, 1.0f};
    static constexpr Engine::Color CardColour{0.18f, 0.21f, 0.28f, 1.0f};
    static constexpr Engine::Color Accent{0.98f, 0.62f, 0.12f, 1.0f};
    static constexpr Engine::Color Ink{0.96f, 0.97f, 0.99f, 1.0f};
    static constexpr Engine::Color Dim{0.03f, 0.04f, 0.06f, 0.55f};    // over what cannot be chosen
    static constexpr Engine::Color Go{0.30f, 0.74f, 0.36f, 1.0f};      // play
    static constexpr Engine::Color Reward{0.93f, 0.36f, 0.62f, 1.0f};  // watch a video
    static constexpr Engine::Color Neutral{0.25f, 0.47f, 0.86f, 1.0f};

    static constexpr float TitleSize = 96;   // units per em
    static constexpr float ButtonSize = 64;  // units per em

    // A rounded button in `colour` with a white label, placed by anchor and offset.
    static Engine::Button* Button(const std::string& name, Engine::Transform* parent, const std::string& label, const Engine::Color& colour,
                                  const Engine::Vector2& anchor, const Engine::Vector2& position, const Engine::Vector2& size);
    // A square button showing one of the generated icons, tinted white, on a `colour` disc.
    static Engine::Button* IconButton(const std::string& name, Engine::Transform* parent, const std::string& icon, const Engine::Color& colour,
                                      const Engine::Vector2& anchor, const Engine::Vector2& position, float size);
    // The shared click, for a button no game component owns.
    static void Clicks(Engine::Button& button);
    // A screen's heading, centred at the top.
    static Engine::Text* Title(const std::string& name, Engine::Transform* parent, const std::string& text);
    static Engine::Text* Label(const std::string& name, Engine::Transform* parent, const std::string& text, float fontSize,
                               const Engine::Vector2& anchor, const Engine::Vector2& position, const Engine::Vector2& size);
    // A clipped, horizontally scrolled row whose content holds the row's entries and nothing else,
    // `spacing` apart, laid out by `layout` (its groups stay off between rebuilds). The content sits
    // at the viewport's middle, `rowHeight` high.
    static Engine::ScrollRect* ScrolledRow(const std::string& name, Engine::Transform* parent, const Engine::Vector2& anchor,
                                           const Engine::Vector2& position, const Engine::Vector2& size, float rowHeight, float spacing,
                                           Korvanta::LayoutHelperManager*& layout);
    // A designer's entry animation for a view to play at its show: the rectangle comes in from
    // `offset` units away (its authored place is where it ends), on unscaled time.
    static Engine::TweenAnimation* SlideIn(Engine::RectTransform& rect, const Engine::Vector2& offset, float seconds);
    // A picture of a view's moment behind it: the blurred snapshot over the whole screen and a
    // shade over it, so the screen's own parts stand out.
    static Korvanta::BlurredBackground* BlurredBackdrop(Engine::Transform* parent);
};

}  // namespace Content
