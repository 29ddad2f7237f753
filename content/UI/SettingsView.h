#pragma once

namespace Engine {
class Transform;
class View;
}  // namespace Engine

namespace Korvanta {
class SettingsViewController;
}

namespace Content {

// The settings over the blurred showroom: the sound switch, the graphics quality (its three
// presets) and the version; the close button puts a changed quality in force and goes back.
class SettingsView {
public:
    static constexpr const char* Name = "Settings";

    static Korvanta::SettingsViewController* Build(Engine::Transform* canvas, Engine::View*& view);
};

}  // namespace Content
