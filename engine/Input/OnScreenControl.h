#pragma once

#include <string>

#include "engine/Objects/Component.h"

namespace Engine {

// A touch widget that drives a device control ("<Gamepad>/buttonSouth", "<Keyboard>/w"), so
// the actions bound to that control react to it as to the real device.
class OnScreenControl : public Component {
public:
    // The control this widget drives.
    virtual std::string controlPath() const = 0;

protected:
    // Takes effect at the next input update; a path that names no control logs one warning.
    void SendValueToControl(float value);
};

}  // namespace Engine
