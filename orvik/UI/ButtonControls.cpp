/*
 * Turns a pointer over a steering button into full lock, -1 for left and 1 for right, and its
 * leaving into 0. Init wires the button events once; after that the vehicle's input hears only of
 * changes, not of every frame.
 */
#include "orvik/UI/ButtonControls.h"

#include "orvik/GamePlay/Controls/CarControllerInput.h"
#include "orvik/UI/ButtonCustom.h"

namespace Orvik::UI {

void ButtonControls::Init(CarControllerInput* userInput) {
    BaseControls::Init(userInput);
    BindPedals(AccelerationBtn.Get(), BrakeReverseBtn.Get(), HandBrakeBtn.Get(), BoostBtn.Get());
    if (ButtonCustom* left = LeftSteerBtn.Get()) {
        // Enter and exit are used, not down and up, so a finger can slide from one side to the
        // other without lifting.
        left->OnPointerEnterAction.Add({this, &ButtonControls::SteerLeft});
        left->OnPointerExitAction.Add({this, &ButtonControls::SteerStraight});
    }
    if (ButtonCustom* right = RightSteerBtn.Get()) {
        right->OnPointerEnterAction.Add({this, &ButtonControls::SteerRight});
        right->OnPointerExitAction.Add({this, &ButtonControls::SteerStraight});
    }
}

void ButtonControls::SteerLeft() {
    if (UserInput) UserInput->SetSteer(-1);
}
void ButtonControls::SteerRight() {
    if (UserInput) UserInput->SetSteer(1);
}
void ButtonControls::SteerStraight() {
    if (UserInput) UserInput->SetSteer(0);
}

}  // namespace Orvik::UI
