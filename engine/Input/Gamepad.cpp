/*
 * Publishes the controls of each pad slot through InputControls and keeps the slot's connection
 * flag, name and control ids here. RegisterControls collects the ids, which Disconnect and Update
 * later walk to clear an unplugged pad. For a connected pad, Update reads the two-axis value of
 * both sticks and the dpad and writes four one-sided directions from it.
 */
#include "engine/Input/Gamepad.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/Input/InputControls.h"

namespace Engine {

namespace {

struct Stick {
    int value = -1;
    int left = -1, right = -1, up = -1, down = -1;
};

struct Slot {
    bool connected = false;
    std::string name;
    std::array<Stick, 3> sticks;  // left stick, right stick, dpad
    std::vector<int> controls;    // every control of this pad, for unplugging
};

// A function-local static is built on first use, so callers running during static initialisation
// still find constructed slots.
std::array<Slot, Gamepad::SlotCount>& Slots() {
    static std::array<Slot, Gamepad::SlotCount> slots;
    return slots;
}

std::string Prefix(int slot) { return "<Gamepad" + std::to_string(slot) + ">/"; }

bool ValidSlot(int slot) { return slot >= 0 && slot < Gamepad::SlotCount; }

Stick AddStick(Slot& s, const std::string& path) {
    Stick stick;
    stick.value = InputControls::Add(path, 2);
    s.controls.push_back(stick.value);
    // The two aliases name components 0 and 1 of the stick's value, while the four directions
    // below are separate controls that Update has to fill.
    s.controls.push_back(InputControls::AddAlias(path + "/x", stick.value, 0));
    s.controls.push_back(InputControls::AddAlias(path + "/y", stick.value, 1));
    stick.left = InputControls::Add(path + "/left", 1);
    stick.right = InputControls::Add(path + "/right", 1);
    stick.up = InputControls::Add(path + "/up", 1);
    stick.down = InputControls::Add(path + "/down", 1);
    for (int id : {stick.left, stick.right, stick.up, stick.down}) s.controls.push_back(id);
    return stick;
}

// A direction reads the stick's push that way, or what was written to the direction itself (an
// on-screen button steering left) when that is more: both act like two hands on one control.
void Derive(int direction, float push) {
    const float written = InputControls::Read(direction).x;  // just committed
    // The 0 floor drops a push the other way: with stick x at -0.6 and nothing written, left gets
    // 0.6 and right gets 0. If 0.8 was written to left, left keeps 0.8.
    InputControls::WriteCurrent(direction, {std::max({0.0f, push, written})});
}

const char* const kButtons[] = {"leftTrigger", "rightTrigger", "buttonSouth", "buttonEast", "buttonWest",
                                "buttonNorth", "leftShoulder", "rightShoulder", "start", "select",
                                "leftStickPress", "rightStickPress"};

}  // namespace

void Gamepad::RegisterControls() {
    for (int i = 0; i < SlotCount; ++i) {
        Slot& s = Slots()[static_cast<size_t>(i)];
        const std::string prefix = Prefix(i);
        s.sticks[0] = AddStick(s, prefix + "leftStick");
        s.sticks[1] = AddStick(s, prefix + "rightStick");
        s.sticks[2] = AddStick(s, prefix + "dpad");
        for (const char* b : kButtons) s.controls.push_back(InputControls::Add(prefix + b, 1));
    }
}

void Gamepad::Connect(int slot, std::string name) {
    if (!ValidSlot(slot)) return;
    InputControls::Count();
    Slot& s = Slots()[static_cast<size_t>(slot)];
    s.connected = true;
    s.name = std::move(name);
}

void Gamepad::Disconnect(int slot) {
    if (!ValidSlot(slot)) return;
    Slot& s = Slots()[static_cast<size_t>(slot)];
    s.connected = false;
    // Clearing here zeroes the pad at once instead of at the next Update. The name is kept, so
    // Name still returns it afterwards.
    for (int id : s.controls) InputControls::Clear(id);
}

bool Gamepad::IsConnected(int slot) { return ValidSlot(slot) && Slots()[static_cast<size_t>(slot)].connected; }

int Gamepad::ConnectedCount() {
    return static_cast<int>(std::count_if(Slots().begin(), Slots().end(), [](const Slot& s) { return s.connected; }));
}

const std::string& Gamepad::Name(int slot) {
    // Gives an invalid slot an empty string that outlives the call, since the result is a
    // reference.
    static const std::string none;
    return ValidSlot(slot) ? Slots()[static_cast<size_t>(slot)].name : none;
}

int Gamepad::Current() {
    for (int i = 0; i < SlotCount; ++i)
        if (IsConnected(i)) return i;
    return -1;
}

void Gamepad::Update() {
    for (Slot& s : Slots()) {
        if (!s.connected) {
            // Whatever was written while unplugged is dropped.
            for (int id : s.controls) InputControls::Clear(id);
            continue;
        }
        for (const Stick& stick : s.sticks) {
            const InputValue v = InputControls::Read(stick.value);
            // Each axis is passed once with each sign, so at most one direction of a pair gets a
            // positive push.
            Derive(stick.left, -v.x);
            Derive(stick.right, v.x);
            Derive(stick.up, v.y);
            Derive(stick.down, -v.y);
        }
    }
}

void Gamepad::Reset() {
    // Control ids stay in the slots, so a pad can be connected again without registering its
    // controls anew.
    for (int i = 0; i < SlotCount; ++i) Disconnect(i);
}

}  // namespace Engine
