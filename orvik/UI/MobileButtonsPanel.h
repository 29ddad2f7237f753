#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {
class Button;
class RectTransform;
}  // namespace Engine

namespace Orvik::UI {

// Slides the mobile panel's rectangle open and closed between two heights, with a button for each
// way, and remembers across runs whether it was left open.
class MobileButtonsPanel : public Engine::Component {
public:
    static constexpr const char* ButtonsPanelIsOpenKey = "ButtonsPanelIsOpen";

    // Designer-set.
    float CloseY = 0;              // units, the anchored height when closed
    float OpenY = 0;               // units, the anchored height when open
    float OpenCloseSpeed = 1000;   // units per second of scaled time
    Engine::Ref<Engine::Button> OpenButton, CloseButton;

    // Run-time state.
    float TargetY = 0;  // units

    // Stored in the key-value preferences as 1 (open) or 0; any other stored value reads closed.
    static bool ButtonsPanelIsOpen();
    static void SetButtonsPanelIsOpen(bool open);

    void Start() override;
    void Update() override;

private:
    void Open();
    void Close();
    void ShowButtons(bool open);
    Engine::RectTransform* Rect() const;
};

}  // namespace Orvik::UI
