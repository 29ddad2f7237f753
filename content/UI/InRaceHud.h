#pragma once

namespace Engine {
class Transform;
class View;
}  // namespace Engine

namespace Korvanta {
class InRaceViewController;
}

namespace Content {

// The HUD of a race: pause, respawn, repair, nitro and slow-motion buttons around the edges, and the
// repair warning, the out-of-bounds countdown, free roam's ad break, the stuck restart and the
// checkpoint banner in the middle, each hidden until the race calls for it.
class InRaceHud {
public:
    static constexpr const char* ViewName = "InRace";
    static constexpr const char* PauseEvent = "OnPause";  // the screen graph's way to the pause view

    // Builds it under `parent`; `view` is its navigation view.
    static Korvanta::InRaceViewController* Build(Engine::Transform* parent, Engine::View*& view);
};

}  // namespace Content
