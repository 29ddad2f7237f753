#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Input/InputValue.h"

namespace Engine {

// Every control of every device, addressed by control path ("<Keyboard>/w", "<Gamepad>/leftTrigger",
// "<Touchscreen>/touch0/press"; layout and control names compare without case). Values written
// during a frame are pending and become current at the next input update, so every reader of one
// frame sees the same state. Main thread only.
//
// "<Gamepad>" names every gamepad slot at once ("<Gamepad0>", "<Gamepad1>"): an action bound to it
// follows whichever pad is pushed furthest.
class InputControls {
public:
    // Ids of the controls a path names; empty when the path is malformed or names no control.
    static std::vector<int> Resolve(std::string_view path);
    // The one control a path names (the first gamepad slot for "<Gamepad>"), or -1.
    static int Find(std::string_view path);

    static const std::string& PathOf(int id);  // canonical (lower-case) path
    static int Dimension(int id);
    static bool IsDelta(int id);  // sums its events between updates and rests at 0 after one
    static int Count();

    static InputValue Read(int id);          // current value
    static InputValue ReadPrevious(int id);  // value of the previous input update
    // Pending value, current from the next input update on.
    static void Write(int id, const InputValue& value);
    // Adds to the pending value of a delta control (pointer motion, scroll) that several events
    // feed between two updates.
    static void Accumulate(int id, const InputValue& value);
    // Sets the current value at once, until the next input update: for values a device derives
    // during its own update. What was written to the control stays pending, so it comes back at the
    // next update for the device to combine again.
    static void WriteCurrent(int id, const InputValue& value);

    // Raw current values for the action update; a control's components start at Offset(id).
    static const float* CurrentData();
    static int Offset(int id);

    // Previous = current, current = pending; delta controls start again from 0.
    static void Commit();
    // Every control back to rest (engine reset, device loss).
    static void ClearAll();
    static void Clear(int id);

    // Registration, for the device classes while the table is built.
    static int Add(std::string_view path, int dims, bool isDelta = false);
    // Another path onto a control's storage: the whole control (component -1) or one component.
    static int AddAlias(std::string_view path, int source, int component = -1);
};

}  // namespace Engine
