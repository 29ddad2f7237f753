#pragma once

#include <string>
#include <vector>

#include "engine/Core/Vector2.h"
#include "engine/Core/Vector3.h"
#include "engine/Input/Touch.h"

namespace Orvik {

// Device queries for the mobile controls and the demo menu.
class InputHelper {
public:
    InputHelper() = delete;

    static bool InputSupportSplitScreen() { return false; }
    // True in the frame in which the Escape key went down.
    static bool EscapeWasPresed();
    // No gamepad is listed by name: names is emptied and 0 returned.
    static int GetGamepadNames(std::vector<std::string>& names);
    static void EnableAccelerometer() {}
    static void DisableAccelerometer() {}
    // The device's acceleration (g) with an accelerometer, else zero.
    static Engine::Vector3 GetAccelerometerData();
    // On a mobile platform: the screen position (pixels) of the active touch nearest to `pos` (the
    // first of equally near ones), zero with no finger down; elsewhere the mouse position.
    static Engine::Vector2 GetNearestTouchPosition(const Engine::Vector2& pos);

private:
    static inline Engine::Touch _touch;  // scratch record of the last touch looked at
};

}  // namespace Orvik
