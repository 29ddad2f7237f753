#pragma once

#include "engine/Objects/Ref.h"
#include "orvik/UI/BaseControls.h"

namespace Orvik::UI {

// The button scheme: pedals, hand brake, boost and a button for each steering side.
class ButtonControls : public BaseControls {
public:
    // Designer-set.
    Engine::Ref<ButtonCustom> AccelerationBtn, BrakeReverseBtn, LeftSteerBtn, RightSteerBtn, HandBrakeBtn, BoostBtn;

    void Init(CarControllerInput* userInput) override;

private:
    void SteerLeft();
    void SteerRight();
    void SteerStraight();
};

}  // namespace Orvik::UI
