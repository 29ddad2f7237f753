/*
 * Joins the on-screen wheel to the vehicle: Init gives the wheel the input it reads the car from,
 * and Update copies the wheel's value to the steering.
 */
#include "orvik/UI/SteerWheelControls.h"

#include "orvik/GamePlay/Controls/CarControllerInput.h"
#include "orvik/UI/ButtonCustom.h"
#include "orvik/UI/SteerWheelUI.h"

namespace Orvik::UI {

void SteerWheelControls::Init(CarControllerInput* userInput) {
    BaseControls::Init(userInput);
    BindPedals(AccelerationBtn.Get(), BrakeReverseBtn.Get(), HandBrakeBtn.Get(), BoostBtn.Get());
    if (Orvik::UI::SteerWheelUI* wheel = SteerWheelUI.Get()) wheel->UserInput = userInput;
}

void SteerWheelControls::Update() {
    CarControllerInput* input = UserInput.Get();
    Orvik::UI::SteerWheelUI* wheel = SteerWheelUI.Get();
    // Sent every frame, so a resting wheel also overwrites steering set elsewhere.
    if (input && wheel) input->SetSteer(wheel->HorizontalControl);
}

}  // namespace Orvik::UI
