#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Two gamepad slots, "<Gamepad0>" and "<Gamepad1>"; "<Gamepad>" in a binding means both. Controls:
// "leftStick" and "rightStick" (each axis -1..1, +y up, with "/x", "/y" and the one-sided
// "/left", "/right", "/up", "/down" at 0..1, each the stick's push that way or, when more, what was
// written to the direction itself), "dpad" (likewise), "leftTrigger" and "rightTrigger"
// (0..1), the face buttons "buttonSouth", "buttonEast", "buttonWest", "buttonNorth", "leftShoulder",
// "rightShoulder", "start", "select", "leftStickPress", "rightStickPress".
// A pad that is unplugged reads 0 everywhere and ignores writes until it is plugged in again.
class Gamepad {
public:
    static constexpr int SlotCount = 2;

    static void Connect(int slot, std::string name = "Gamepad");
    static void Disconnect(int slot);
    static bool IsConnected(int slot);
    static int ConnectedCount();
    static const std::string& Name(int slot);
    // The first connected slot, or -1.
    static int Current();

    static void RegisterControls();
    // Derives the one-sided stick controls from the sticks and what was written to them (input
    // update, after the commit).
    static void Update();
    static void Reset();
};

}  // namespace Engine
