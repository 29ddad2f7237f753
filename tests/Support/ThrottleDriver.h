#pragma once

// A driver that holds the throttle where the test puts it and steers straight.

#include "engine/Objects/Component.h"
#include "orvik/GamePlay/ICarControl.h"

namespace DriverTesting {

class ThrottleDriver : public Engine::Component, public Orvik::ICarControl {
public:
    float value = 0;  // 0..1
    float Acceleration() const override { return value; }
    float BrakeReverse() const override { return 0; }
    float Horizontal() const override { return 0; }
    float Pitch() const override { return 0; }
    bool HandBrake() const override { return false; }
    bool Boost() const override { return false; }
    bool BoosterArea() const override { return false; }
};

}  // namespace DriverTesting
