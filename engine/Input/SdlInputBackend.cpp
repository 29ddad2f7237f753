/*
 * Turns SDL events into writes on the input control table. Install hooks Listener into the
 * window's events, and HandleEvent first does the lazy work (starting devices, mapping keys,
 * applying the cursor lock) and then dispatches on the event type. One State object holds what
 * must survive between events: the scancode map, the open controllers by slot, the finger numbers
 * and the lock last applied. Control values are written as pending, so readers see them after the
 * next input update, while controller plugging and fingers go through Gamepad and Touchscreen.
 */
#include "engine/Input/SdlInputBackend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

#include "engine/Input/Accelerometer.h"
#include "engine/Input/Cursor.h"
#include "engine/Input/Gamepad.h"
#include "engine/Input/InputControls.h"
#include "engine/Input/Touchscreen.h"
#include "engine/Runtime/WindowEvents.h"

namespace Engine {

namespace {

constexpr float StandardGravity = 9.80665f;  // m/s² per g

// A slot is free while controller is null, and its other fields then hold their defaults. Axis,
// button and removal events are matched to the slot by instance.
struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID instance = -1;
    int dpad = 0;  // bits: up 1, down 2, left 4, right 8
};

struct State {
    std::array<int, SDL_NUM_SCANCODES> keys{};  // control id per scancode, -1 for none
    bool keysMapped = false;
    std::array<Pad, Gamepad::SlotCount> pads;
    // Maps SDL's finger id to the int that Touchscreen takes; an entry lives from finger down to
    // finger up.
    std::unordered_map<SDL_FingerID, int> fingers;
    int nextFinger = 1;
    bool devicesStarted = false;
    CursorLockMode appliedLock = CursorLockMode::None;
};

State& S() {
    static State state;
    return state;
}

void MapKeys(State& st) {
    // Id 0 is a real control, so a scancode without a key needs -1, which Write ignores.
    st.keys.fill(-1);
    auto map = [&st](SDL_Scancode code, const std::string& name) { st.keys[code] = InputControls::Find("<Keyboard>/" + name); };
    for (int i = 0; i < 26; ++i) map(static_cast<SDL_Scancode>(SDL_SCANCODE_A + i), std::string(1, static_cast<char>('a' + i)));
    // SDL orders the digit scancodes 1 to 9 and then 0, so 0 gets its own call after the loop.
    for (int i = 0; i < 9; ++i) map(static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i), std::string(1, static_cast<char>('1' + i)));
    map(SDL_SCANCODE_0, "0");
    for (int i = 0; i < 12; ++i) map(static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i), "f" + std::to_string(i + 1));
    const std::pair<SDL_Scancode, const char*> named[] = {
        {SDL_SCANCODE_SPACE, "space"}, {SDL_SCANCODE_RETURN, "enter"}, {SDL_SCANCODE_ESCAPE, "escape"},
        {SDL_SCANCODE_TAB, "tab"}, {SDL_SCANCODE_BACKSPACE, "backspace"}, {SDL_SCANCODE_UP, "upArrow"},
        {SDL_SCANCODE_DOWN, "downArrow"}, {SDL_SCANCODE_LEFT, "leftArrow"}, {SDL_SCANCODE_RIGHT, "rightArrow"},
        {SDL_SCANCODE_LSHIFT, "leftShift"}, {SDL_SCANCODE_RSHIFT, "rightShift"}, {SDL_SCANCODE_LCTRL, "leftCtrl"},
        {SDL_SCANCODE_RCTRL, "rightCtrl"}, {SDL_SCANCODE_LALT, "leftAlt"}, {SDL_SCANCODE_RALT, "rightAlt"},
        {SDL_SCANCODE_CAPSLOCK, "capsLock"}, {SDL_SCANCODE_INSERT, "insert"}, {SDL_SCANCODE_DELETE, "delete"},
        {SDL_SCANCODE_HOME, "home"}, {SDL_SCANCODE_END, "end"}, {SDL_SCANCODE_PAGEUP, "pageUp"},
        {SDL_SCANCODE_PAGEDOWN, "pageDown"}, {SDL_SCANCODE_MINUS, "minus"}, {SDL_SCANCODE_EQUALS, "equals"},
        {SDL_SCANCODE_COMMA, "comma"}, {SDL_SCANCODE_PERIOD, "period"}, {SDL_SCANCODE_SLASH, "slash"},
        {SDL_SCANCODE_BACKSLASH, "backslash"}, {SDL_SCANCODE_SEMICOLON, "semicolon"}, {SDL_SCANCODE_APOSTROPHE, "quote"},
        {SDL_SCANCODE_GRAVE, "backquote"}, {SDL_SCANCODE_LEFTBRACKET, "leftBracket"},
        {SDL_SCANCODE_RIGHTBRACKET, "rightBracket"}, {SDL_SCANCODE_KP_ENTER, "numpadEnter"},
    };
    for (const auto& [code, name] : named) map(code, name);
    // Mapping once is enough, because controls are never removed from the table and their ids stay
    // valid.
    st.keysMapped = true;
}

// Looks up a control of one pad: slot 1 and "dpad" give "<Gamepad1>/dpad". An unknown name gives
// -1, and writing to that does nothing.
int Control(int slot, const char* name) { return InputControls::Find("<Gamepad" + std::to_string(slot) + ">/" + name); }

// Controllers and sensors need SDL's own subsystems, which only make sense with the window's SDL.
void StartDevices(State& st) {
    // Called for every event. Until SDL video is up it returns without setting devicesStarted, so
    // a later event tries again.
    if (st.devicesStarted || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    st.devicesStarted = true;
    // Already connected controllers arrive as device-added events.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        // A sensor has to be open for its update events to arrive. The handle is not stored, since
        // HandleEvent finds the sensor again by instance id.
        if (SDL_SensorOpen(i)) Accelerometer::SetPresent(true);
    }
}

// Answers -1 for a controller that holds no slot, and the callers then drop the event.
int SlotOf(State& st, SDL_JoystickID instance) {
    for (int i = 0; i < Gamepad::SlotCount; ++i)
        if (st.pads[static_cast<size_t>(i)].controller && st.pads[static_cast<size_t>(i)].instance == instance) return i;
    return -1;
}

// Gives the device the lowest free slot, so a pad plugged in after slot 0 was vacated becomes pad
// 0 even while pad 1 is in use.
void AddController(State& st, int deviceIndex) {
    for (int i = 0; i < Gamepad::SlotCount; ++i) {
        Pad& pad = st.pads[static_cast<size_t>(i)];
        if (pad.controller) continue;
        pad.controller = SDL_GameControllerOpen(deviceIndex);
        // A failed open leaves controller null, so the slot stays free for the next device.
        if (!pad.controller) return;
        // The device index can shift as controllers come and go; the instance id stays the same
        // while this one is connected, so it is the one to keep.
        pad.instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.controller));
        pad.dpad = 0;
        const char* name = SDL_GameControllerName(pad.controller);
        // SDL may have no name for a controller, hence the fallback.
        Gamepad::Connect(i, name ? name : "Gamepad");
        return;
    }
    // More pads than slots: the extra one is not read.
}

void RemoveController(State& st, SDL_JoystickID instance) {
    const int slot = SlotOf(st, instance);
    if (slot < 0) return;
    Pad& pad = st.pads[static_cast<size_t>(slot)];
    // Close comes before the reset below, which drops the only pointer to the controller and frees
    // the slot.
    SDL_GameControllerClose(pad.controller);
    pad = Pad{};
    Gamepad::Disconnect(slot);
}

void Axis(int slot, Uint8 axis, Sint16 raw) {
    // The raw range is -32768 to 32767, so each sign has its own divisor and both ends reach
    // exactly -1 and 1.
    const float v = raw >= 0 ? static_cast<float>(raw) / 32767.0f : static_cast<float>(raw) / 32768.0f;
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: InputControls::Write(Control(slot, "leftStick/x"), {v}); break;
        case SDL_CONTROLLER_AXIS_LEFTY: InputControls::Write(Control(slot, "leftStick/y"), {-v}); break;  // SDL's y grows down
        case SDL_CONTROLLER_AXIS_RIGHTX: InputControls::Write(Control(slot, "rightStick/x"), {v}); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: InputControls::Write(Control(slot, "rightStick/y"), {-v}); break;
        // Triggers rest at 0 and have no negative side, so anything below 0 is cut off.
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: InputControls::Write(Control(slot, "leftTrigger"), {std::max(0.0f, v)}); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: InputControls::Write(Control(slot, "rightTrigger"), {std::max(0.0f, v)}); break;
        default: break;
    }
}

// Most buttons have a control of their own and are written directly. The four d-pad directions
// share one two-axis control, so the held ones are remembered per pad and the vector is rebuilt on
// each change.
void Button(State& st, int slot, Uint8 button, bool down) {
    const char* name = nullptr;
    int dpadBit = 0;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: name = "buttonSouth"; break;
        case SDL_CONTROLLER_BUTTON_B: name = "buttonEast"; break;
        case SDL_CONTROLLER_BUTTON_X: name = "buttonWest"; break;
        case SDL_CONTROLLER_BUTTON_Y: name = "buttonNorth"; break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: name = "leftShoulder"; break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: name = "rightShoulder"; break;
        case SDL_CONTROLLER_BUTTON_START: name = "start"; break;
        case SDL_CONTROLLER_BUTTON_BACK: name = "select"; break;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: name = "leftStickPress"; break;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: name = "rightStickPress"; break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: dpadBit = 1; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: dpadBit = 2; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: dpadBit = 4; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: dpadBit = 8; break;
        default: return;
    }
    if (name) {
        InputControls::Write(Control(slot, name), {down ? 1.0f : 0.0f});
        return;
    }
    int& bits = st.pads[static_cast<size_t>(slot)].dpad;
    // Up held (1) and then right (8) gives bits 9 and the vector (1, 1); releasing up leaves 8 and
    // (1, 0). Opposite directions held together cancel to 0.
    bits = down ? (bits | dpadBit) : (bits & ~dpadBit);
    const float x = ((bits & 8) ? 1.0f : 0.0f) - ((bits & 4) ? 1.0f : 0.0f);
    const float y = ((bits & 1) ? 1.0f : 0.0f) - ((bits & 2) ? 1.0f : 0.0f);
    InputControls::Write(Control(slot, "dpad"), {x, y, 0, 2});
}

// SDL gives fingers in 0..1 of the window from its top-left; controls count pixels from bottom-left.
Vector2 FingerPixels(const SDL_TouchFingerEvent& f) {
    // In an 800 by 600 window, a finger at (0.25, 0.25) becomes (200, 450). With no window found
    // the size stays 0 and so does the result.
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(f.windowID)) SDL_GetWindowSize(window, &w, &h);
    else if (SDL_Window* focus = SDL_GetMouseFocus()) SDL_GetWindowSize(focus, &w, &h);
    return {f.x * static_cast<float>(w), (1.0f - f.y) * static_cast<float>(h)};
}

// Used to turn SDL's top-down y into a bottom-up one; answers 0 when the id names no window.
int WindowHeight(Uint32 windowId) {
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    return h;
}

void Finger(State& st, const SDL_Event& e) {
    const SDL_TouchFingerEvent& f = e.tfinger;
    auto it = st.fingers.find(f.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        // A second down without an up between keeps the finger's number. New fingers count
        // upwards, so a number is not handed out again after a lift.
        if (it == st.fingers.end()) it = st.fingers.emplace(f.fingerId, st.nextFinger++).first;
        Touchscreen::BeginTouch(it->second, FingerPixels(f));
        return;
    }
    // Motion or lift of a finger whose landing was not seen is dropped.
    if (it == st.fingers.end()) return;
    if (e.type == SDL_FINGERMOTION) {
        Touchscreen::MoveTouch(it->second, FingerPixels(f));
    } else {
        // The lift carries a position too, so the touch moves there before it ends. The entry is
        // erased last because both calls read it.
        Touchscreen::MoveTouch(it->second, FingerPixels(f));
        Touchscreen::EndTouch(it->second);
        st.fingers.erase(it);
    }
}

// The game sets the cursor's lock between frames; the window takes it with its next event.
void ApplyCursorLock(State& st, const SDL_Event& e) {
    const CursorLockMode wanted = Cursor::LockState();
    // This runs on every event, so SDL is called only when the wanted state differs from the
    // applied one.
    if (wanted == st.appliedLock) return;
    SDL_SetRelativeMouseMode(wanted == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
    // Only window and mouse-motion events supply their window here; for others the window under
    // the mouse is used.
    Uint32 windowId = 0;
    if (e.type == SDL_WINDOWEVENT) windowId = e.window.windowID;
    else if (e.type == SDL_MOUSEMOTION) windowId = e.motion.windowID;
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : SDL_GetMouseFocus();
    // Locked uses relative mouse mode and Confined uses the window grab. Both are set on each
    // change, so going from one to the other switches the old one off.
    if (window) SDL_SetWindowGrab(window, wanted == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    st.appliedLock = wanted;
}

void Listener(const SDL_Event& event) { SdlInputBackend::HandleEvent(event); }

}  // namespace

void SdlInputBackend::Install() {
    // The static makes repeated calls harmless: the listener is added once, so no event is handled
    // twice.
    static const bool installed = [] {
        WindowEvents::AddListener(&Listener);
        return true;
    }();
    (void)installed;
}

void SdlInputBackend::HandleEvent(const SDL_Event& e) {
    State& st = S();
    StartDevices(st);
    // The lookups build the control table if nothing has asked for a control yet.
    if (!st.keysMapped) MapKeys(st);
    ApplyCursorLock(st, e);
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The first press already left a pending 1, which Commit keeps until the key is
            // released, so repeats add nothing.
            if (e.key.repeat) break;
            if (e.key.keysym.scancode >= 0 && e.key.keysym.scancode < SDL_NUM_SCANCODES)
                InputControls::Write(st.keys[e.key.keysym.scancode], {e.type == SDL_KEYDOWN ? 1.0f : 0.0f});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as touches
            // SDL counts y down from the top: in a window 600 high, y 150 becomes 450. The last
            // position before an update wins.
            InputControls::Write(InputControls::Find("<Mouse>/position"),
                                 {static_cast<float>(e.motion.x), static_cast<float>(WindowHeight(e.motion.windowID) - e.motion.y), 0, 2});
            // Several motions can arrive between two updates, so they are summed, not overwritten.
            // The y sign is turned to match the position.
            InputControls::Accumulate(InputControls::Find("<Mouse>/delta"),
                                      {static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel), 0, 2});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // Other buttons have no control here and leave name null, which skips the write.
            const char* name = e.button.button == SDL_BUTTON_LEFT    ? "leftButton"
                               : e.button.button == SDL_BUTTON_RIGHT ? "rightButton"
                               : e.button.button == SDL_BUTTON_MIDDLE ? "middleButton"
                                                                       : nullptr;
            if (name) InputControls::Write(InputControls::Find(std::string("<Mouse>/") + name), {e.type == SDL_MOUSEBUTTONDOWN ? 1.0f : 0.0f});
            break;
        }
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports opposite signs, so a y of -1 is turned back into 1.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InputControls::Accumulate(InputControls::Find("<Mouse>/scroll"),
                                      {flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y), 0, 2});
            break;
        }
        // For an added device SDL passes a device index in which, but for a removed one the
        // instance id, so the two calls are not interchangeable.
        case SDL_CONTROLLERDEVICEADDED: AddController(st, e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: RemoveController(st, e.cdevice.which); break;
        case SDL_CONTROLLERAXISMOTION:
            if (const int slot = SlotOf(st, e.caxis.which); slot >= 0) Axis(slot, e.caxis.axis, e.caxis.value);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const int slot = SlotOf(st, e.cbutton.which); slot >= 0) Button(st, slot, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: Finger(st, e); break;
        case SDL_SENSORUPDATE: {
            SDL_Sensor* sensor = SDL_SensorFromInstanceID(e.sensor.which);
            // Other sensor types also send this event and are skipped.
            if (!sensor || SDL_SensorGetType(sensor) != SDL_SENSOR_ACCEL) break;
            // Each sample replaces the pending one. SDL reports m/s², so a reading of 9.80665 is
            // stored as 1.
            InputControls::Write(InputControls::Find("<Accelerometer>/acceleration"),
                                 {e.sensor.data[0] / StandardGravity, e.sensor.data[1] / StandardGravity,
                                  e.sensor.data[2] / StandardGravity, 3});
            break;
        }
        default: break;
    }
}

}  // namespace Engine
