#pragma once

namespace Engine {

// Key codes as designers type them into key fields: letters and digits are their ASCII codes,
// gamepad buttons of any pad start at JoystickButton0 (south, east, west, north, left shoulder,
// right shoulder, select, start, left stick, right stick).
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,  // .. Alpha9 = 57
    A = 97,       // .. Z = 122 (F = 102)
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Insert = 277,
    Home = 278,
    End = 279,
    PageUp = 280,
    PageDown = 281,
    F1 = 282,  // .. F12 = 293
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    Mouse0 = 323,  // left, right, middle
    Mouse1 = 324,
    Mouse2 = 325,
    JoystickButton0 = 330,  // .. JoystickButton9 = 339
};

}  // namespace Engine
