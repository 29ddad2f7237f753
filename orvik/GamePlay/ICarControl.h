#pragma once

namespace Orvik {

// What a driver wants, read by the car every physics step. The player's input and the computer
// drivers implement it as a component on the vehicle (or hand it to the car).
class ICarControl {
public:
    virtual ~ICarControl() = default;

    virtual float Acceleration() const = 0;  // throttle, 0..1
    virtual float BrakeReverse() const = 0;  // brake, or reverse throttle when the automatic gearbox is in reverse, 0..1
    virtual float Horizontal() const = 0;    // steering, -1..1, negative to the left
    virtual float Pitch() const = 0;         // pitch control, -1..1 (bikes only)
    virtual bool HandBrake() const = 0;
    virtual bool Boost() const = 0;          // nitro button held
    virtual bool BoosterArea() const = 0;    // the vehicle is inside a booster area
};

}  // namespace Orvik
