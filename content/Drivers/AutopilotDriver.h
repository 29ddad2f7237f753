#pragma once

#include "orvik/GamePlay/AI/PositioningAIControl.h"

namespace Content {

// The runner's autopilot: drives the car round the scene's route. It steers at the route point a
// little ahead of its progress (OffsetToTargetPoint plus SpeedFactorToTargetPoint seconds of speed)
// and holds the route's speed limit with the race drivers' pedal rule: throttle while slower than
// the limit, brake while faster. A route follower, so the player's input leaves the car to it.
class AutopilotDriver : public Orvik::PositioningAIControl {
public:
    void FixedUpdate() override;

private:
    void Steer(float speed);
    void HoldSpeedLimit(const Orvik::CarController& car, float speed);
};

}  // namespace Content
