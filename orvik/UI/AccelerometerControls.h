#pragma once

#include "engine/Objects/Ref.h"
#include "orvik/UI/BaseControls.h"

namespace Orvik::UI {

// The tilt scheme: the device's sideways tilt steers, helped into the car's slide; buttons do the
// pedals, hand brake and boost.
class AccelerometerControls : public BaseControls {
public:
    // Designer-set.
    float DeadZone = 5;                  // degrees of tilt that steer nothing
    float MaxAngle = 45;                 // degrees of tilt beyond the dead zone for full steering
    float AccelerometerLerpSpeed = 500;  // 1/s: share of the gap to the tilt's steering closed per second
    Engine::Ref<ButtonCustom> AccelerationBtn, BrakeReverseBtn, HandBrakeBtn, BoostBtn;

    // Run-time state.
    float HorizontalAxis = 0;  // -1..1, the smoothed steering

    void Init(CarControllerInput* userInput) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace Orvik::UI
