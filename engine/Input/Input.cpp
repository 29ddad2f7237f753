/*
 * Answers polling queries by turning key codes and axis names into control ids and reading their
 * current and previous state. A key code can stand for several controls, which then act as one
 * button. Axes merge keys with the left sticks of the pads, or scale mouse motion. Mouse, touch
 * and accelerometer queries pass straight to their own classes. The only state kept here is the
 * set of axis names already warned about.
 */
#include "engine/Input/Input.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Input/Accelerometer.h"
#include "engine/Input/ButtonControl.h"
#include "engine/Input/InputControls.h"
#include "engine/Input/Mouse.h"
#include "engine/Input/TouchInput.h"

namespace Engine {

namespace {

constexpr float PointerAxisScale = 0.1f;  // axis units per pixel (and per wheel step)

// Controls a key code stands for: one key, or a gamepad button on every pad.
std::vector<int> ControlsOf(KeyCode key) {
    const int code = static_cast<int>(key);
    auto keyboard = [](const std::string& name) { return InputControls::Resolve("<Keyboard>/" + name); };
    // Letter and digit codes equal their character codes, so the code itself becomes the control
    // name: 'a' reads "<Keyboard>/a".
    if (code >= 'a' && code <= 'z') return keyboard(std::string(1, static_cast<char>(code)));
    if (code >= '0' && code <= '9') return keyboard(std::string(1, static_cast<char>(code)));
    // Relies on the twelve function keys having consecutive codes: F1 + 4 becomes "f5".
    if (code >= static_cast<int>(KeyCode::F1) && code < static_cast<int>(KeyCode::F1) + 12)
        return keyboard("f" + std::to_string(code - static_cast<int>(KeyCode::F1) + 1));
    if (code >= static_cast<int>(KeyCode::JoystickButton0) && code < static_cast<int>(KeyCode::JoystickButton0) + 10) {
        // Indexed by distance from JoystickButton0, so the order is part of the mapping and the
        // table needs one entry for each of the 10 codes accepted above. Offset 6 is select and 7
        // is start.
        static const char* const buttons[] = {"buttonSouth", "buttonEast", "buttonWest", "buttonNorth", "leftShoulder",
                                              "rightShoulder", "select", "start", "leftStickPress", "rightStickPress"};
        return InputControls::Resolve(std::string("<Gamepad>/") + buttons[code - static_cast<int>(KeyCode::JoystickButton0)]);
    }
    switch (key) {
        case KeyCode::Backspace: return keyboard("backspace");
        case KeyCode::Tab: return keyboard("tab");
        case KeyCode::Return: return keyboard("enter");
        case KeyCode::Escape: return keyboard("escape");
        case KeyCode::Space: return keyboard("space");
        case KeyCode::Delete: return keyboard("delete");
        case KeyCode::UpArrow: return keyboard("upArrow");
        case KeyCode::DownArrow: return keyboard("downArrow");
        case KeyCode::RightArrow: return keyboard("rightArrow");
        case KeyCode::LeftArrow: return keyboard("leftArrow");
        case KeyCode::Insert: return keyboard("insert");
        case KeyCode::Home: return keyboard("home");
        case KeyCode::End: return keyboard("end");
        case KeyCode::PageUp: return keyboard("pageUp");
        case KeyCode::PageDown: return keyboard("pageDown");
        case KeyCode::RightShift: return keyboard("rightShift");
        case KeyCode::LeftShift: return keyboard("leftShift");
        case KeyCode::RightControl: return keyboard("rightCtrl");
        case KeyCode::LeftControl: return keyboard("leftCtrl");
        case KeyCode::RightAlt: return keyboard("rightAlt");
        case KeyCode::LeftAlt: return keyboard("leftAlt");
        // The braces build a list holding this one id, not a vector of that length.
        case KeyCode::Mouse0: return {Mouse::ButtonControlId(0)};
        case KeyCode::Mouse1: return {Mouse::ButtonControlId(1)};
        case KeyCode::Mouse2: return {Mouse::ButtonControlId(2)};
        default: return {};
    }
}

bool AnyHeld(const std::vector<int>& ids) {
    for (int id : ids)
        if (ButtonControl::IsHeld(id)) return true;
    return false;
}

bool AnyWasHeld(const std::vector<int>& ids) {
    for (int id : ids)
        if (ButtonControl::WasHeld(id)) return true;
    return false;
}

// Gives 1, -1 or 0; both keys held cancel out.
float KeyAxis(const char* negative, const char* positive) {
    auto held = [](const char* key) { return ButtonControl::IsHeld(InputControls::Find(std::string("<Keyboard>/") + key)) ? 1.0f : 0.0f; };
    return held(positive) - held(negative);
}

// The furthest pushed of the keys and every pad's stick axis.
float StickAndKeys(float keys, const char* stickAxis) {
    // Keys are the starting value and a stick must be strictly further out to replace them. With
    // keys at 0 and pads at -0.3 and 0.8 the result is 0.8; with a key at 1 and a stick at -1 the
    // key wins.
    float best = keys;
    for (int id : InputControls::Resolve(std::string("<Gamepad>/leftStick/") + stickAxis)) {
        const float v = InputControls::Read(id).x;
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return std::fmax(-1.0f, std::fmin(1.0f, best));
}

}  // namespace

bool Input::GetKey(KeyCode key) { return AnyHeld(ControlsOf(key)); }

// Judged over all controls of the key together: while one pad holds the button, pressing it on a
// second pad is no new press.
bool Input::GetKeyDown(KeyCode key) {
    const std::vector<int> ids = ControlsOf(key);
    return AnyHeld(ids) && !AnyWasHeld(ids);
}

// True only once the last of the key's controls is let go.
bool Input::GetKeyUp(KeyCode key) {
    const std::vector<int> ids = ControlsOf(key);
    return !AnyHeld(ids) && AnyWasHeld(ids);
}

float Input::GetAxis(std::string_view name) {
    // The two key pairs are added and then clamped: D with the right arrow makes 2, cut to 1,
    // while A with the right arrow makes 0.
    if (name == "Horizontal") return StickAndKeys(std::fmax(-1.0f, std::fmin(1.0f, KeyAxis("a", "d") + KeyAxis("leftArrow", "rightArrow"))), "x");
    if (name == "Vertical") return StickAndKeys(std::fmax(-1.0f, std::fmin(1.0f, KeyAxis("s", "w") + KeyAxis("downArrow", "upArrow"))), "y");
    // Not clamped, unlike the stick axes: 25 pixels in a frame read as 2.5.
    if (name == "Mouse X") return Mouse::Delta().x * PointerAxisScale;
    if (name == "Mouse Y") return Mouse::Delta().y * PointerAxisScale;
    if (name == "Mouse ScrollWheel") return Mouse::Scroll().y * PointerAxisScale;
    // Shared by all calls, so a name polled every frame logs once. std::less<> lets the lookup
    // take the string_view without building a string.
    static std::set<std::string, std::less<>> warned;
    if (warned.find(name) == warned.end()) {
        warned.emplace(name);
        Log::Warning("Input: no axis named \"" + std::string(name) + "\"");
    }
    return 0.0f;
}

bool Input::GetMouseButton(int button) { return Mouse::IsButtonHeld(button); }
Vector2 Input::MousePosition() { return Mouse::Position(); }
int Input::TouchCount() { return TouchInput::ActiveTouchCount(); }
Touch Input::GetTouch(int index) { return TouchInput::GetActiveTouch(index); }
Vector3 Input::Acceleration() { return Accelerometer::Acceleration(); }

}  // namespace Engine
