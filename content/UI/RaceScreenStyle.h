#pragma once

#include <string>

#include "engine/Core/Color.h"
#include "engine/Core/Vector2.h"
#include "engine/Objects/SceneObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/View.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Content {

// The look shared by the racing scene's screens: colours, and the big, touch-sized buttons, panels
// and labels they are made of (reference pixels of a 1920x1080 canvas).
class RaceScreenStyle {
public:
    static constexpr Engine::Color Backdrop{0.04f, 0.05f, 0.08f, 0.72f};
    static constexpr Engine::Color PanelColour{0.13f, 0.16f, 0.22f, 0.96f};
    static constexpr Engine::Color Accent{0.98f, 0.62f, 0.12f, 1.0f};
    static constexpr Engine::Color Ink{0.96f, 0.97f, 0.99f, 1.0f};
    static constexpr Engine::Color DarkInk{0.10f, 0.11f, 0.14f, 1.0f};
    static constexpr Engine::Color Go{0.30f, 0.74f, 0.36f, 1.0f};
    static constexpr Engine::Color Danger{0.88f, 0.22f, 0.20f, 1.0f};
    static constexpr Engine::Color Reward{0.36f, 0.56f, 0.96f, 1.0f};  // buttons that play a rewarded video
    static constexpr Engine::Color Plain{0.93f, 0.94f, 0.96f, 1.0f};

    static constexpr float ButtonFontSize = 56;
    static constexpr float TitleFontSize = 110;

    // A full-screen view with a canvas of its own (so it can be switched off without being hidden)
    // and its controller; `view` is its navigation view.
    template <class Controller>
    static Controller* CreateView(Engine::Transform* parent, const char* name, Engine::View*& view) {
        Engine::RectTransform* rect = Engine::DefaultControls::CreateRect(name, parent);
        Engine::DefaultControls::Stretch(*rect);
        Engine::SceneObject* o = rect->GetSceneObject();
        view = o->AddComponent<Engine::View>();
        o->AddComponent<Engine::Canvas>();
        return o->AddComponent<Controller>();
    }

    // A full-screen dimming layer that also takes the pointers meant for what lies under it.
    static Engine::Image* CreateBackdrop(Engine::Transform* parent);
    // A panel centred at `position` (from the parent's centre) of `size`.
    static Engine::Image* CreatePanel(const std::string& name, Engine::Transform* parent, const Engine::Vector2& position,
                                      const Engine::Vector2& size, const Engine::Color& colour = PanelColour);
    // A button at `position` from the point of the parent given by `anchor` (0..1 each way).
    static Engine::Button* CreateButton(const std::string& name, Engine::Transform* parent, const std::string& label,
                                        const Engine::Color& colour, const Engine::Vector2& anchor, const Engine::Vector2& position,
                                        const Engine::Vector2& size, float fontSize = ButtonFontSize);
    // A round button with an icon from the generated sprites and an optional caption under it.
    static Engine::Button* CreateRoundButton(const std::string& name, Engine::Transform* parent, const std::string& icon,
                                             const std::string& caption, const Engine::Color& colour, const Engine::Vector2& anchor,
                                             const Engine::Vector2& position, float diameter);
    static Engine::Text* CreateLabel(const std::string& name, Engine::Transform* parent, const std::string& text, float fontSize,
                                     const Engine::Color& colour, const Engine::Vector2& anchor, const Engine::Vector2& position,
                                     const Engine::Vector2& size);
    // The label of a button made here.
    static Engine::Text* LabelOf(Engine::Button& button);
};

}  // namespace Content
