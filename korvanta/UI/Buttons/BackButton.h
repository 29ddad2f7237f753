#pragma once

#include "korvanta/UI/Buttons/ButtonController.h"
#include "korvanta/UI/Buttons/PreviousNode.h"

namespace Korvanta {

// Leads back to the screen the player came from. Its target is read at the first show after the
// last click and kept until the next click, however often the button is shown in between.
class BackButton : public ButtonController {
public:
    void Show() override;
    // Click sound; the level map leads back to the modes, the garage to the garage, anything else
    // to the main menu.
    void OnClick() override;

    PreviousNode Target() const { return _previousNode; }

private:
    // Run time.
    PreviousNode _previousNode = PreviousNode::Undefined;
};

}  // namespace Korvanta
