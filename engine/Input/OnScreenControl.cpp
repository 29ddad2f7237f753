/*
 * Forwards a widget's value to the control its controlPath names.
 */
#include "engine/Input/OnScreenControl.h"

#include "engine/Input/InputSystem.h"

namespace Engine {

void OnScreenControl::SendValueToControl(float value) { InputSystem::SetControl(controlPath(), value); }

}  // namespace Engine
