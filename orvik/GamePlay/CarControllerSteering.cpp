// The steering of the car: speed-scaled steer angle with its rate curves, counter-steer and drift
// assists, yaw-rate help and drift limit, and the visual steering wheel.

#include <algorithm>
#include <cmath>

#include "engine/Core/Blend.h"
#include "engine/Core/Log.h"
#include "engine/Core/Mathf.h"
#include "engine/Core/Quaternion.h"
#include "engine/Objects/Transform.h"
#include "engine/Physics/Rigidbody.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/Wheel.h"

namespace Orvik {

// Turns the driver's horizontal input and the velocity angle into one stored steer angle and a
// change of the body's yaw rate. SetUpSteering has to run first: with its list of steering wheels
// empty, no wheel receives the angle and YawCorrection is not called. SteeringStep adds input and
// assist into a target, moves the stored angle towards it at a limited rate and hands it to the
// wheels. SteerWheelStep reads that angle, so it shows whatever the latest SteeringStep left.
void CarController::SetUpSteering() {
    SteeringWheels.clear();
    WheelMaxSteerAngle = 0;
    for (const auto& wheel : Wheels) {
        Wheel* w = wheel.Get();
        if (!w || !w->IsSteeringWheel()) continue;
        SteeringWheels.emplace_back(w);
        WheelMaxSteerAngle = std::max(WheelMaxSteerAngle, std::fabs(w->SteerPercent));
    }
    if (Engine::Transform* steerWheel = SteerWheel.Get()) SteerWheelStartXAngle = steerWheel->LocalEulerAngles().x;
    if (Steer.MaxSteerAngle <= 0)
        Engine::Log::Warning("[" + GetSceneObject()->GetName() + "] CarController with a maximum steer angle of 0: the car does not steer");
}

void CarController::SteeringStep(float dt) {
    const float speed = CurrentSpeed();
    const float velocityAngle = VelocityAngle();
    const float maxAngle = std::max(0.0f, Steer.MaxSteerAngle);
    const bool assist = std::fabs(velocityAngle) > 0.001f && std::fabs(velocityAngle) < Steer.MaxVelocityAngleForHelp &&
                        speed > Steer.MinSpeedForHelp && CurrentGear() > 0;
    float assistAngle = 0;
    if (assist) {
        bool steeringGrounded = false;
        for (const auto& wheel : SteeringWheels)
            if (Wheel* w = wheel.Get()) steeringGrounded |= w->IsGrounded();
        if (steeringGrounded) YawCorrection(dt);
        assistAngle = Engine::Mathf::Clamp(velocityAngle * Steer.HelpDriftIntensity, -maxAngle, maxAngle);
    } else if (speed < Steer.MinSpeedForHelp && CurrentAcceleration > 0 && CurrentBrake > 0) {
        // Turning on the spot: throttle and brake together spin the car about its middle.
        if (Engine::Rigidbody* rb = RB()) {
            Engine::Vector3 w = rb->AngularVelocity();
            w.y += dt * Steer.HandBrakeAngularHelpCurve.Evaluate(std::fabs(w.y)) * HorizontalControl() * 5.0f;
            rb->SetAngularVelocity(w);
        }
    }
    const bool aligned = speed >= 1 && std::fabs(velocityAngle) < 90;
    // Change of the velocity angle since the last step, scaled so that 90 degrees match full lock:
    // with a maxAngle of 45, a swing of 4 degrees adds 2.
    const float counter = aligned && maxAngle > 0 ? (velocityAngle - PrevVelocityAngle()) * (maxAngle / 90.0f) : 0.0f;
    const float scale = Steer.EnableSteerLimit && aligned ? Steer.SteerLimitCurve.Evaluate(speed) : 1.0f;
    const float target = Engine::Mathf::Clamp(assistAngle + scale * HorizontalControl() * maxAngle, -maxAngle, maxAngle);

    // Steering back towards where the car is going may be quicker than steering away from it.
    const bool fell = CurrentSteerAngle < PrevSteerAngle, rose = CurrentSteerAngle > PrevSteerAngle;
    // The two stored angles still belong to the last two steps here, so this judges the movement
    // already made. Falling from 12 to 10 with a velocity angle of 3 counts as towards it; an
    // unchanged angle does not.
    const bool towardsVelocity = (fell && CurrentSteerAngle > velocityAngle) || (rose && CurrentSteerAngle < velocityAngle);
    const Engine::AnimationCurve& curve =
        (!assist || towardsVelocity) ? Steer.SteerChangeSpeedToVelocity : Steer.SteerChangeSpeedFromVelocity;
    const float rate = scale * curve.Evaluate(std::fabs(velocityAngle - CurrentSteerAngle));

    PrevSteerAngle = CurrentSteerAngle;
    CurrentSteerAngle = Engine::Blend::TowardsByStep(CurrentSteerAngle, target, rate * dt);
    // The counter-steer joins after the rate-limited move, so it acts in full at once; the sum can
    // pass maxAngle, hence the second clamp.
    CurrentSteerAngle = Engine::Mathf::Clamp(CurrentSteerAngle + counter, -maxAngle, maxAngle);
    for (const auto& wheel : SteeringWheels)
        if (Wheel* w = wheel.Get()) w->SetSteerAngle(CurrentSteerAngle);
}

void CarController::YawCorrection(float dt) {
    Engine::Rigidbody* rb = RB();
    if (!rb) return;
    Engine::Vector3 angular = rb->AngularVelocity();
    float y = angular.y;
    const float h = HorizontalControl();
    const float velocityAngle = VelocityAngle();
    const float helpSpeed = Steer.MaxSpeedForMaxAngularHelp > 0 ? Engine::Mathf::Clamp01(CurrentSpeed() / Steer.MaxSpeedForMaxAngularHelp) : 1.0f;
    const float k = h * helpSpeed * dt;
    float d = 0;
    if (h * velocityAngle >= 0 && std::fabs(velocityAngle) < 150) {
        // Positive when the car yaws against the sign of the velocity angle, negative when it yaws
        // with it; the curve can treat the two differently.
        const float x = velocityAngle < 0 ? y : -y;
        d = k * Steer.DriftResistanceCurve.Evaluate(x) * Engine::Mathf::Clamp01(std::fabs(velocityAngle) / 60.0f);
    }
    if (InHandBrake()) d += k * Steer.HandBrakeAngularHelpCurve.Evaluate(-std::fabs(y));
    if (Steer.DriftLimitAngle > 0 && velocityAngle * y < 0 && !Wheels.empty()) {
        int grounded = 0;
        for (const auto& wheel : Wheels)
            if (Wheel* w = wheel.Get(); w && w->IsGrounded()) ++grounded;
        const float limit = Steer.DriftLimitAngle;
        // Falls from 1 at half the limit to 0 at the limit: with a limit of 40 degrees, 20 gives
        // 1, 30 gives 0.5 and 40 or more gives 0.
        const float f = Engine::Mathf::Clamp01((std::fabs(velocityAngle) - limit) / (limit / 2 - limit));
        // The damping follows ground contact: at a dt of 0.02 the share is 0.2 with every wheel
        // down and 0.1 with half of them.
        y = Engine::Blend::TowardsByShare(y, y * f, dt * static_cast<float>(grounded) / static_cast<float>(Wheels.size()) * 10.0f);
    }
    angular.y = y + d;
    rb->SetAngularVelocity(angular);
}

void CarController::SteerWheelStep() {
    Engine::Transform* steerWheel = SteerWheel.Get();
    if (!steerWheel) return;
    const float share = Steer.MaxSteerAngle > 0 ? CurrentSteerAngle / Steer.MaxSteerAngle : 0.0f;
    // Rebuilt from the start tilt and the current share, so no error adds up over the steps. The
    // tilt stands on the left, which makes the spin turn about the tilted axis.
    steerWheel->SetLocalRotation(Engine::Quaternion::AngleAxis(SteerWheelStartXAngle, Engine::Vector3::right()) *
                                 Engine::Quaternion::AngleAxis(share * SteerWheelMaxAngle, Engine::Vector3::back()));
}

}  // namespace Orvik
