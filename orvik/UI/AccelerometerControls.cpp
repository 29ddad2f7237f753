/*
 * Turns device tilt into a smoothed steering value for the player's input each frame, while pedals
 * arrive through the button handlers bound in Init. Until Init supplies an input, Update does
 * nothing.
 */
#include "orvik/UI/AccelerometerControls.h"

#include <cmath>

#include "engine/Core/Blend.h"
#include "engine/Core/Mathf.h"
#include "engine/Runtime/Time.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/Controls/CarControllerInput.h"
#include "orvik/GamePlay/Controls/InputHelper.h"
#include "orvik/UI/ButtonCustom.h"

namespace Orvik::UI {

using Engine::Mathf;

void AccelerometerControls::Init(CarControllerInput* userInput) {
    BaseControls::Init(userInput);
    BindPedals(AccelerationBtn.Get(), BrakeReverseBtn.Get(), HandBrakeBtn.Get(), BoostBtn.Get());
}

void AccelerometerControls::OnEnable() { InputHelper::EnableAccelerometer(); }
void AccelerometerControls::OnDisable() { InputHelper::DisableAccelerometer(); }

void AccelerometerControls::Update() {
    CarControllerInput* input = UserInput.Get();
    if (!input) return;
    const float tilt = InputHelper::GetAccelerometerData().x * 90.0f;  // degrees
    float target = 0.0f;  // degrees of steering, -90..90
    // The dead zone is taken off the tilt, so steering grows from zero at its edge instead of
    // jumping. With the defaults, 27.5 degrees leaves 22.5, half of MaxAngle, and gives 45.
    if (std::fabs(tilt) > DeadZone)
        target = Mathf::Clamp(Engine::Blend::TowardsByStep(tilt, 0.0f, DeadZone) / MaxAngle, -1.0f, 1.0f) * 90.0f;
    if (const CarController* car = input->Car();
        car && !car->InHandBrake() && car->VehicleDirection() != -1 && car->CurrentSpeed() > 1.0f)
        target += car->VelocityAngle();
    // Clamped again because the slide angle may have pushed the sum past full lock.
    target = Mathf::Clamp(target, -90.0f, 90.0f);
    HorizontalAxis = Engine::Blend::TowardsByShare(HorizontalAxis, target / 90.0f, AccelerometerLerpSpeed * Engine::Time::DeltaTime());
    input->SetSteer(HorizontalAxis);
}

}  // namespace Orvik::UI
