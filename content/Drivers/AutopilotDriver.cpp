#include "content/Drivers/AutopilotDriver.h"

#include <algorithm>

#include "engine/Core/Mathf.h"
#include "orvik/GamePlay/AI/AIPath.h"
#include "orvik/GamePlay/CarController.h"

namespace Content {

using Engine::Vector3;

void AutopilotDriver::FixedUpdate() {
    PositioningAIControl::FixedUpdate();
    const Orvik::CarController* car = Car();
    if (!car || !AIPath) return;
    SetHandBrake(Finished());
    if (Finished()) {
        SetVertical(0.0f);
        SetHorizontal(0.0f);
        return;
    }
    const float speed = car->CurrentSpeed();
    Steer(speed);
    HoldSpeedLimit(*car, speed);
}

void AutopilotDriver::Steer(float speed) {
    const Orvik::RoutePoint target = AIPath->GetRoutePoint(ProgressDistance() + OffsetToTargetPoint() + SpeedFactorToTargetPoint() * speed);
    SetHorizontal(SteerForAngle(FlatAngleTo(target.Position, Vector3::up())));
}

// Pedal = limit / speed - 1 within -1..1: full throttle below half the limit, easing off towards
// it, braking above it. At a standstill the ratio has no value (0 / 0 with a zero limit), so the
// car simply sets off when the route lets it. Braking once the car no longer rolls forwards would
// put the automatic gearbox into reverse: there it coasts, and where the route allows no speed at
// all the hand brake holds it.
void AutopilotDriver::HoldSpeedLimit(const Orvik::CarController& car, float speed) {
    const float limit = std::min(SpeedLimit(), MaxSpeed());  // m/s
    float pedal = Engine::Mathf::Clamp(SpeedGap(limit, speed), -1.0f, 1.0f);
    const bool rollingForwards = car.VehicleDirection() > 0;
    if (pedal < 0.0f && !rollingForwards) pedal = 0.0f;
    SetVertical(pedal);
    SetHandBrake(limit <= 0.0f && !rollingForwards);
}

}  // namespace Content
