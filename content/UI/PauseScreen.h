#pragma once

namespace Engine {
class Transform;
class View;
}  // namespace Engine

namespace Korvanta {
class PauseViewController;
}

namespace Content {

// The pause view: a dimmed race behind a panel with the sound switch, the quality slider and the
// resume, retry, home and skip-level buttons.
class PauseScreen {
public:
    static constexpr const char* ViewName = "Pause";
    static constexpr const char* ResumeEvent = "OnResume";  // the screen graph's way back to the HUD

    // Builds it under `parent`; `view` is its navigation view.
    static Korvanta::PauseViewController* Build(Engine::Transform* parent, Engine::View*& view);
};

}  // namespace Content
