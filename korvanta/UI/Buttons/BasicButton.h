#pragma once

#include "korvanta/UI/Buttons/ButtonController.h"

namespace Korvanta {

// A button with no owner: it shows itself whenever its object is enabled and hides when it is
// disabled, so it clicks whenever a player can reach it.
class BasicButton : public ButtonController {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Korvanta
