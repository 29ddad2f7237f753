#pragma once

#include <string>

#include "engine/Input/OnScreenControl.h"
#include "engine/UI/PointerEventData.h"

namespace Korvanta {

// A touch button of the mobile panel that holds a control down while any pointer presses it, so
// several fingers on one button press and release its control once.
class CustomOnScreenButton : public Engine::OnScreenControl {
public:
    // Editor-set: the control it drives ("<Gamepad>/rightTrigger", ...).
    std::string m_ControlPath;

    std::string controlPath() const override { return m_ControlPath; }

    void OnPointerDown(const Engine::PointerEventData& eventData);
    void OnPointerUp(const Engine::PointerEventData& eventData);

    int Counter() const { return _counter; }

private:
    int _counter = 0;  // run time: pointers pressing it now (a stray release can take it below 0)
};

}  // namespace Korvanta
