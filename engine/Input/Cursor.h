#pragma once

namespace Engine {

enum class CursorLockMode { None = 0, Locked = 1, Confined = 2 };

// The mouse cursor's lock: free, locked (hidden, only its motion counts: the mouse axes keep
// reading) or confined to the window. Headless the mode is only kept; in a window it applies at the
// window's next event.
class Cursor {
public:
    static CursorLockMode LockState();
    static void SetLockState(CursorLockMode mode);
    // Back to free (engine reset).
    static void Reset();
};

}  // namespace Engine
