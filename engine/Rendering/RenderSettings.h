#pragma once

#include "engine/Core/Color.h"

namespace Engine {

// Scene-wide look: ambient light, distance fog and the sky. Scenes set it when they are built; an
// engine reset puts the defaults back.
struct RenderSettings {
    Color ambientLight{0.35f, 0.37f, 0.42f, 1};  // added to every lit surface
    bool fog = false;
    Color fogColor{0.62f, 0.74f, 0.88f, 1};
    float fogStartDistance = 60.0f;   // metres from the camera, fog begins
    float fogEndDistance = 400.0f;    // metres, fully fogged
    // A sky behind everything a camera draws, blending from the horizon's colour at eye level to
    // the zenith's straight up (below the horizon it keeps the horizon's). Off: cameras clear to
    // their background colour.
    bool skyGradient = false;
    Color skyHorizonColor{0.78f, 0.86f, 0.95f, 1};
    Color skyZenithColor{0.25f, 0.47f, 0.86f, 1};

    static RenderSettings& Current();
    static void Reset();
};

}  // namespace Engine
