#pragma once

#include "engine/Core/Color.h"

namespace Engine {

// Scene-wide look: ambient light and distance fog. Scenes set it when they are built; an engine
// reset puts the defaults back.
struct RenderSettings {
    Color ambientLight{0.35f, 0.37f, 0.42f, 1};  // added to every lit surface
    bool fog = false;
    Color fogColor{0.62f, 0.74f, 0.88f, 1};
    float fogStartDistance = 60.0f;   // metres from the camera, fog begins
    float fogEndDistance = 400.0f;    // metres, fully fogged

    static RenderSettings& Current();
    static void Reset();
};

}  // namespace Engine
