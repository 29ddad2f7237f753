#pragma once

#include "engine/Core/Vector2.h"

namespace Engine {

// The mouse: "<Mouse>/leftButton", "rightButton", "middleButton", "position" (pixels from the
// bottom-left corner), "delta" (pixels moved since the previous input update) and "scroll" (wheel
// steps since the previous update, +y away from the user); the two-axis controls also have "/x" and
// "/y".
class Mouse {
public:
    static Vector2 Position();  // pixels
    static Vector2 Delta();     // pixels this frame
    static Vector2 Scroll();    // wheel steps this frame
    // 0 left, 1 right, 2 middle.
    static bool IsButtonHeld(int button);
    static bool WasButtonPressedThisFrame(int button);
    static bool WasButtonReleasedThisFrame(int button);
    static int ButtonControlId(int button);  // control id, -1 for another index

    static void RegisterControls();
};

}  // namespace Engine
