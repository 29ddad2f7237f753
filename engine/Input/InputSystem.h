#pragma once

#include <string_view>

#include "engine/Core/Vector2.h"
#include "engine/Core/Vector3.h"

namespace Engine {

class InputActionAsset;

// The frame's input step (FrameStage::Input, order 10, after the window's event pump at 0): pending
// control values become current, the devices derive their per-frame controls, then every action of
// every enabled action asset updates and raises its callbacks.
class InputSystem {
public:
    // Sets a control by path for the next input update: the way tests and on-screen controls press
    // keys and move sticks. "<Gamepad>/..." writes the first connected pad and plugs in pad 0 when
    // none is. Delta controls ("<Mouse>/delta", "<Mouse>/scroll") add up until the update. Answers
    // false, with a warning, for a path that names no control.
    static bool SetControl(std::string_view path, float value);
    static bool SetControl(std::string_view path, Vector2 value);
    static bool SetControl(std::string_view path, Vector3 value);

    // One input update; the frame hook calls it, a benchmark may too.
    static void Update();
    // Registers the frame hook and the reset hook once per process (done on first use of a control).
    static void Install();

    // Assets register themselves so the update reaches their actions.
    static void AddAsset(InputActionAsset* asset);
    static void RemoveAsset(InputActionAsset* asset);
};

}  // namespace Engine
