#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Orvik {
class CarControllerInput;
}

namespace Orvik::UI {

class ButtonCustom;

// A legacy touch driving scheme of the mobile panel. Its buttons feed the player's input setters,
// which ignore their values: driving comes from the on-screen buttons of the input actions. A scheme
// stays unbound until Init hands it the player's input.
class BaseControls : public Engine::Component {
public:
    Engine::Ref<CarControllerInput> UserInput;

    virtual void Init(CarControllerInput* userInput);

protected:
    // Throttle and brake while held, hand brake and boost while the pointer is on them; a missing
    // button is skipped.
    void BindPedals(ButtonCustom* acceleration, ButtonCustom* brakeReverse, ButtonCustom* handBrake, ButtonCustom* boost);

private:
    void AccelerationDown();
    void AccelerationUp();
    void BrakeReverseDown();
    void BrakeReverseUp();
    void HandBrakeOn();
    void HandBrakeOff();
    void BoostOn();
    void BoostOff();
};

}  // namespace Orvik::UI
