/*
 * Connects on-screen buttons to the player's input: BindPedals subscribes small handlers to button
 * events, and each handler forwards a fixed value to UserInput. Derived schemes call Init to store
 * the input and then bind their own buttons.
 */
#include "orvik/UI/BaseControls.h"

#include "orvik/GamePlay/Controls/CarControllerInput.h"
#include "orvik/UI/ButtonCustom.h"

namespace Orvik::UI {

void BaseControls::Init(CarControllerInput* userInput) { UserInput = userInput; }

void BaseControls::BindPedals(ButtonCustom* acceleration, ButtonCustom* brakeReverse, ButtonCustom* handBrake, ButtonCustom* boost) {
    if (acceleration) {
        acceleration->OnPointerDownAction.Add({this, &BaseControls::AccelerationDown});
        acceleration->OnPointerUpAction.Add({this, &BaseControls::AccelerationUp});
    }
    if (brakeReverse) {
        brakeReverse->OnPointerDownAction.Add({this, &BaseControls::BrakeReverseDown});
        brakeReverse->OnPointerUpAction.Add({this, &BaseControls::BrakeReverseUp});
    }
    // These two follow the pointer entering and leaving, not a press, so a finger sliding onto the
    // button switches them on and sliding off releases them.
    if (handBrake) {
        handBrake->OnPointerEnterAction.Add({this, &BaseControls::HandBrakeOn});
        handBrake->OnPointerExitAction.Add({this, &BaseControls::HandBrakeOff});
    }
    if (boost) {
        boost->OnPointerEnterAction.Add({this, &BaseControls::BoostOn});
        boost->OnPointerExitAction.Add({this, &BaseControls::BoostOff});
    }
}

// Like the handlers below, this tests UserInput on each event, so a button pressed while no input
// is set has no effect.
void BaseControls::AccelerationDown() {
    if (UserInput) UserInput->SetAcceleration(1);
}
void BaseControls::AccelerationUp() {
    if (UserInput) UserInput->SetAcceleration(0);
}
void BaseControls::BrakeReverseDown() {
    if (UserInput) UserInput->SetBrakeReverse(1);
}
void BaseControls::BrakeReverseUp() {
    if (UserInput) UserInput->SetBrakeReverse(0);
}
void BaseControls::HandBrakeOn() {
    if (UserInput) UserInput->SetHandBrake(true);
}
void BaseControls::HandBrakeOff() {
    if (UserInput) UserInput->SetHandBrake(false);
}
void BaseControls::BoostOn() {
    if (UserInput) UserInput->SetBoost(true);
}
void BaseControls::BoostOff() {
    if (UserInput) UserInput->SetBoost(false);
}

}  // namespace Orvik::UI
