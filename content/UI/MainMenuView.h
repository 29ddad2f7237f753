#pragma once

namespace Engine {
class Transform;
class View;
}  // namespace Engine

namespace Korvanta {
class MainMenuViewController;
}

namespace Content {

// The main menu over the showroom: the game's name, PLAY (on to the modes), GARAGE and the
// settings' gear.
class MainMenuView {
public:
    static constexpr const char* Name = "MainMenu";
    static constexpr const char* SettingsEvent = "OnGoToSettings";  // the settings screen's way in

    static Korvanta::MainMenuViewController* Build(Engine::Transform* canvas, Engine::View*& view);
};

}  // namespace Content
