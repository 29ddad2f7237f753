#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The keyboard's keys as button controls "<Keyboard>/<key>" (a..z, 0..9, f1..f12, space, enter,
// escape, tab, backspace, the arrows "upArrow".., "leftShift", "rightShift", "leftCtrl", ...).
// A key is held at a value of 0.5 or more.
class Keyboard {
public:
    static const std::vector<std::string>& KeyNames();

    static bool IsHeld(std::string_view key);
    static bool WasPressedThisFrame(std::string_view key);
    static bool WasReleasedThisFrame(std::string_view key);

    static void RegisterControls();  // called once when the control table is built
};

}  // namespace Engine
