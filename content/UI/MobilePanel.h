#pragma once

namespace Engine {
class Transform;
}

namespace Orvik::UI {
class MobileUI;
}

namespace Content {

// The touch panel of the player's vehicle, for any scene's screen canvas (the yard's, the racing
// scene's): a block of large buttons at the top left, leaving the top right corner to the HUD's
// counters, that slides down from above the screen on its open button and back on its close button, with the gear, light, signal, hazard, trailer, reset,
// camera, repair, slow-motion and exit buttons, and in a race the restart and checkpoint ones. It
// shows on phones only. A scene that has its own repair or slow-motion button on the HUD can point
// the panel's fields at those after the build.
class MobilePanel {
public:
    static constexpr const char* Name = "Mobile Panel";
    static constexpr float StripX = 20.0f;    // units from the left edge
    static constexpr float ClosedY = 420.0f;  // units above the top edge: the strip (three rows at most) out of sight
    static constexpr float OpenY = -20.0f;    // units: the strip just below the top edge

    // Builds it under `canvas`; answers its panel component, for the scene's references. Outside a
    // race (`inRace` false) there is no race to restart, and the two restart buttons stay off the strip.
    static Orvik::UI::MobileUI* Build(Engine::Transform* canvas, bool inRace);
};

}  // namespace Content
