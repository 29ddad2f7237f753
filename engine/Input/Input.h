#pragma once

#include <string_view>

#include "engine/Core/Vector2.h"
#include "engine/Core/Vector3.h"
#include "engine/Input/KeyCode.h"
#include "engine/Input/Touch.h"

namespace Engine {

// Direct device queries for code that reads keys and axes rather than actions. "Down" and "up" are
// true in the one frame after the change.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Named axes, unsmoothed: "Horizontal" (A/D, arrows, left stick x) and "Vertical" (S/W, arrows,
    // left stick y) in -1..1, the furthest pushed wins; "Mouse X" and "Mouse Y" (pointer motion this
    // frame, 0.1 per pixel) and "Mouse ScrollWheel" (0.1 per wheel step). An unknown name reads 0
    // with one warning per name.
    static float GetAxis(std::string_view name);

    static bool GetMouseButton(int button);
    static Vector2 MousePosition();  // pixels from the bottom-left corner
    static int TouchCount();
    static Touch GetTouch(int index);
    static Vector3 Acceleration();  // g, zero without an accelerometer
};

}  // namespace Engine
