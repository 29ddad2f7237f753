#pragma once

#include "engine/Input/InputControls.h"

namespace Engine::ButtonControl {

// Actuation at which a button counts as pressed, and below which a pressed one counts as released.
constexpr float PressPoint = 0.5f;
constexpr float ReleasePoint = 0.375f;

inline bool IsHeld(int id) { return id >= 0 && InputControls::Read(id).Magnitude() >= PressPoint; }
inline bool WasHeld(int id) { return id >= 0 && InputControls::ReadPrevious(id).Magnitude() >= PressPoint; }
inline bool WasPressedThisFrame(int id) { return IsHeld(id) && !WasHeld(id); }
inline bool WasReleasedThisFrame(int id) { return !IsHeld(id) && WasHeld(id); }

}  // namespace Engine::ButtonControl
