#pragma once

#include <string>

#include "engine/Input/OnScreenControl.h"
#include "engine/UI/IPointerDownHandler.h"
#include "engine/UI/IPointerUpHandler.h"

namespace Korvanta {

// A touch button of the mobile panel that holds a control down while any pointer presses it, so
// several fingers on one button press and release its control once. The interface's event system
// sends it the pointers' downs and ups.
class CustomOnScreenButton : public Engine::OnScreenControl, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
public:
    // Editor-set: the control it drives ("<Gamepad>/rightTrigger", ...).
    std::string m_ControlPath;

    std::string controlPath() const override { return m_ControlPath; }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

    int Counter() const { return _counter; }

private:
    int _counter = 0;  // run time: pointers pressing it now (a stray release can take it below 0)
};

}  // namespace Korvanta
