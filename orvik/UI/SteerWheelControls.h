#pragma once

#include "engine/Objects/Ref.h"
#include "orvik/UI/BaseControls.h"

namespace Orvik::UI {

class SteerWheelUI;

// The steering-wheel scheme: a wheel on screen steers; buttons do the pedals, hand brake and boost.
class SteerWheelControls : public BaseControls {
public:
    // Designer-set.
    Engine::Ref<Orvik::UI::SteerWheelUI> SteerWheelUI;
    Engine::Ref<ButtonCustom> AccelerationBtn, BrakeReverseBtn, HandBrakeBtn, BoostBtn;

    void Init(CarControllerInput* userInput) override;
    void Update() override;
};

}  // namespace Orvik::UI
