#pragma once

#include "engine/Core/Vector3.h"

namespace Engine {

// The device's accelerometer, "<Accelerometer>/acceleration" (in units of g, device axes: +x to the
// right of the screen, +y to its top, +z out of its face; with "/x", "/y", "/z"). Desktops have none:
// a backend or a test marks it present.
class Accelerometer {
public:
    static bool IsPresent();
    static void SetPresent(bool present);
    static Vector3 Acceleration();  // g; zero when there is no accelerometer

    static void RegisterControls();
    static void Reset();
};

}  // namespace Engine
