// The gearbox and the brakes of the car: gear ratios, wheel over-speed limit, automatic shifting,
// hand brake, launch hold and anti-lock.

#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Core/Mathf.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/Rigidbody.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/Wheel.h"

namespace Orvik {

// Turns throttle and brake into torques for the wheels and picks the gear. SetUpGearbox must run
// first, since it fills the ratio table that torque, shifting and the gear checks index by gear +
// 1: reverse at 0 with a negative ratio, neutral at 1, first at 2. TransmissionStep drives the
// wheels in the present gear and then lets AutomaticShift choose the gear for the next step.
// Shifts through NextGear and PrevGear start ChangeGearTimer, which cuts the torque until it runs
// out.
void CarController::SetUpGearbox() {
    AllGearsRatio.clear();
    AllGearsRatio.push_back(-(Gearbox.ReversGearRatio * Gearbox.MainRatio));
    AllGearsRatio.push_back(0.0f);
    bool zeroRatio = Gearbox.MainRatio == 0;
    for (float ratio : Gearbox.GearsRatio) {
        AllGearsRatio.push_back(ratio * Gearbox.MainRatio);
        zeroRatio |= ratio == 0;
    }
    if (Gearbox.GearsRatio.empty())
        Engine::Log::Warning("[" + GetSceneObject()->GetName() + "] CarController without forward gears: it stays in neutral");
    if (zeroRatio)
        Engine::Log::Warning("[" + GetSceneObject()->GetName() + "] CarController with a gear ratio of 0: that gear drives nothing");
    DriveWheels.clear();
    for (const auto& wheel : Wheels)
        if (Wheel* w = wheel.Get(); w && w->DriveWheel) DriveWheels.emplace_back(w);
}

void CarController::SetCurrentGear(int gear) {
    // The gear indexes the ratio table (reverse, neutral, forward gears): a gear the gearbox does not
    // have, such as first on a box without forward gears, is not selected.
    if (gear == _CurrentGear) return;
    // Three forward gears make a table of 5 entries, so 3 is the highest gear accepted. Neutral
    // passes even while the table is empty.
    if (gear != 0 && (gear < -1 || gear > static_cast<int>(AllGearsRatio.size()) - 2)) return;
    _CurrentGear = gear;
    OnChangeGearAction.Invoke(gear);
}

void CarController::NextGear() {
    const int highest = static_cast<int>(AllGearsRatio.size()) - 2;
    if (InChangeGear() || CurrentGear() >= highest) return;
    SetCurrentGear(CurrentGear() + 1);
    ChangeGearTimer = Gearbox.ChangeUpGearTime;
    PlayBackfireWithProbability();
}

void CarController::PrevGear() {
    if (InChangeGear() || CurrentGear() < 0) return;
    SetCurrentGear(CurrentGear() - 1);
    ChangeGearTimer = Gearbox.ChangeDownGearTime;
}

void CarController::TransmissionStep(float dt) {
    const bool noTorque = Engine::Mathf::IsApproximatelyZero(CurrentAcceleration) || (!Gearbox.HasRGear && CurrentGear() < 0);
    if (noTorque) {
        for (const auto& wheel : DriveWheels)
            if (Wheel* w = wheel.Get()) w->SetMotorTorque(0, false);
    } else {
        const float r = AllGearsRatio[static_cast<size_t>(CurrentGearIndex())];
        const float torque = ChangeGearTimer > 0 ? 0.0f : CurrentAcceleration * CurrentMotorTorque() * MaxMotorTorque * r;
        const float allowed = r != 0 ? EngineRPM / r : 0.0f;  // wheel rpm the engine can drive
        const float margin = r != 0 ? std::fabs(400.0f / r) : 0.0f;
        for (const auto& wheel : DriveWheels) {
            Wheel* w = wheel.Get();
            if (!w) continue;
            float wheelTorque = torque;
            if (allowed != 0 && allowed * w->RPM() >= 0) {
                // Past the speed the engine allows, the torque turns against the spin and grows with it.
                const float q = std::fabs(w->RPM()) / (margin + std::fabs(allowed));
                // With the engine at 6000 rpm and a ratio of 10, allowed is 600 and margin 40. A
                // wheel at 639 rpm still gets full torque, at 640 it gets none, and at 960 q is
                // 1.5 and half the torque pushes back.
                if (q >= 1) wheelTorque = torque * (1 - q);
            }
            w->SetMotorTorque(wheelTorque, false);
        }
    }
    // Counted down after the torques are set, so the step in which the change ends still drives
    // nothing, but the automatic gearbox may already shift again in it.
    if (ChangeGearTimer > 0) ChangeGearTimer -= dt;
    if (ChangeGearTimer > 0 || !Gearbox.AutomaticGearBox) return;
    AutomaticShift();
}

void CarController::AutomaticShift() {
    bool anyGrounded = false, anySlipping = false;
    float rpmSum = 0;
    for (const auto& wheel : DriveWheels) {
        Wheel* w = wheel.Get();
        if (!w) continue;
        anyGrounded |= w->IsGrounded();
        anySlipping |= w->ForwardSlipNormalized > 0.9f;
        rpmSum += w->RPM();
    }
    const int gear = CurrentGear();
    const int highest = static_cast<int>(AllGearsRatio.size()) - 2;
    // Against the gear's direction the engine revs freely (its speed says nothing of the road
    // speed), and shifting up on it would leave the car in its top gear, still rolling back. While a
    // tyre fights the roll its spin flips sign from step to step, so the body's own roll counts too.
    const Engine::Rigidbody* body = RB();
    const float forwardSpeed = body ? Engine::Vector3::Dot(body->Velocity(), GetTransform()->Forward()) : 0.0f;  // m/s
    const bool turningAgainstGear = (rpmSum * static_cast<float>(gear) < 0) || (forwardSpeed * static_cast<float>(gear) < 0);
    if (anyGrounded && !anySlipping && !turningAgainstGear && EngineRPM > Engine.RPMToNextGear && gear >= 0 &&
        gear < highest) {
        NextGear();
    } else if (gear == 1) {
        if (EngineRPM + 10 <= Engine.MinRPM) PrevGear();
    } else if (gear > 1) {
        const float r = AllGearsRatio[static_cast<size_t>(gear + 1)];
        const float rpmAfter = r != 0 ? EngineRPM / r * AllGearsRatio[static_cast<size_t>(gear)] : 0.0f;
        if (Engine.RPMToNextGear > Engine.RPMToPrevGearDiff + rpmAfter) PrevGear();
    }
    if (CurrentGear() == 0) {
        if (CurrentBrake > 0) {
            SetCurrentGear(-1);
            return;
        }
        if (CurrentAcceleration > 0) {
            SetCurrentGear(1);
            return;
        }
    }
    const bool notRollingBack = CurrentGear() < 0 && rpmSum >= 0;
    if (Engine::Mathf::IsApproximatelyZero(CurrentAcceleration) && (CurrentSpeed() < 1 || notRollingBack)) SetCurrentGear(0);
}

void CarController::BrakeStep() {
    ABSIsActive = false;
    if (InHandBrake()) {
        for (const auto& wheel : Wheels)
            if (Wheel* w = wheel.Get()) w->SetHandBrake(true);
        return;
    }
    if (CurrentAcceleration > 0 && CurrentBrake > 0 && CurrentSpeed() < 5) {
        for (const auto& wheel : Wheels)
            if (Wheel* w = wheel.Get()) w->SetBrakeTorque(w->DriveWheel ? 0.0f : CurrentBrake);
        return;
    }
    if (Steer.ABS > 0 && CurrentBrake > 0) {
        // A stronger setting lets go earlier: ABS 0.5 releases a wheel above a slip of 2.2, ABS 1
        // above 1.6.
        const float release = 2.8f - 1.2f * Steer.ABS;  // normalised forward slip
        for (const auto& wheel : Wheels) {
            Wheel* w = wheel.Get();
            if (!w) continue;
            if (w->ForwardSlipNormalized > release) {
                w->SetBrakeTorque(0);
                ABSIsActive = true;
            } else {
                w->SetBrakeTorque(CurrentBrake);
            }
        }
        return;
    }
    // Also runs with CurrentBrake at 0, which is what takes off the torque set in an earlier step.
    for (const auto& wheel : Wheels)
        if (Wheel* w = wheel.Get()) w->SetBrakeTorque(CurrentBrake);
}

}  // namespace Orvik
