#pragma once

#include <string>

#include "engine/Core/Event.h"
#include "engine/Core/Vector2.h"
#include "engine/Input/KeyCode.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {
class SceneObject;
}

namespace Orvik::UI {
class ButtonCustom;
class MobileStickUI;
}  // namespace Orvik::UI

namespace Orvik {

// The walking player's controls: walking and looking from the device's axes or from two drag sticks
// on a phone, and a key, a gamepad button or an on-screen button to get into the car ahead.
class CharacterInput : public Engine::Component {
public:
    // Designer-set.
    std::string HorizontalMoveAxis = "Horizontal";
    std::string VerticalMoveAxis = "Vertical";
    std::string HorizontalViewAxis = "Mouse X";
    std::string VerticalViewAxis = "Mouse Y";
    Engine::KeyCode EnterExitKeyboardKey = static_cast<Engine::KeyCode>(102);  // F
    Engine::KeyCode EnterExitGamepadKey = static_cast<Engine::KeyCode>(333);   // gamepad button 3
    Engine::Ref<Engine::SceneObject> PfrentForUI;  // parent of the on-screen controls, shown on phones only
    Engine::Ref<UI::MobileStickUI> MoveStick, ViewStick;
    float MobileViewMultiplier = 10;               // degrees of turn per frame at the view stick's full value
    Engine::Ref<UI::ButtonCustom> EntrerInCarBtn;

    // The request to get into the car ahead.
    Engine::Event<void()> OnEntrerInCar;

    // Run-time state: this frame's input.
    Engine::Vector2 MoveInput;  // -1..1 sideways (> 0 right) and along (> 0 forward)
    Engine::Vector2 ViewInput;  // degrees this frame: turn (> 0 right) and look (> 0 up)

    void Start() override;
    void Update() override;

private:
    void RaiseEnter();
};

}  // namespace Orvik
