// The engine side of the car: start and stop, engine speed and load, rev limiter, traction control,
// turbo, nitro, booster areas and the torque the transmission hands to the wheels.

#include <algorithm>
#include <cmath>

#include "engine/Core/Blend.h"
#include "engine/Core/Log.h"
#include "engine/Core/Mathf.h"
#include "engine/Core/Random.h"
#include "engine/Runtime/Time.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/ScriptableObjects/ActiveRaceHolderSO.h"
#include "korvanta/ScriptableObjects/RaceCategoryListHolderSO.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/Damage/DamageableObject.h"
#include "orvik/GamePlay/ICarControl.h"
#include "orvik/GamePlay/Wheel.h"

namespace Orvik {

namespace {

// A missing link anywhere in the chain counts as not free roam, and the car keeps its own engine
// record.
bool InFreeRoam() {
    Korvanta::ReferenceManager* references = Korvanta::ReferenceManager::Instance();
    Korvanta::ActiveRaceHolderSO* active = references ? references->ActiveRaceHolder() : nullptr;
    Korvanta::RaceSO* race = active ? active->Race() : nullptr;
    Korvanta::RaceCategoryListHolderSO* category = race ? race->RaceCategoryListHolder() : nullptr;
    return category && category->RaceCategory() == Korvanta::RaceCategory::FreeRoam;
}

}  // namespace

// DriveWheels has to be filled before this runs. The free-roam record is copied first because
// torque, nitro and idle speed below are read from it. An engine of 150 N·m on two drive wheels
// gives 75 per wheel.
void CarController::SetUpEngine() {
    if (freeRoamOverride && InFreeRoam()) Engine = FreeRoamEngine;
    if (DriveWheels.empty()) {
        Engine::Log::Warning("[" + GetSceneObject()->GetName() + "] CarController without drive wheels: no torque reaches the road");
        MaxMotorTorque = 0;
    } else {
        MaxMotorTorque = Engine.MaxMotorTorque / static_cast<float>(DriveWheels.size());
    }
    BoostAmount = Engine.BoostAmount;
    // This way of starting skips StartEngineSequence, so there is no start event, no delay and no
    // chance of failing from damage.
    if (StartEngineInAwake) {
        EngineIsOn = true;
        EngineRPM = Engine.MinRPM;
    }
}

void CarController::OnEnable() {
    VehicleController::OnEnable();
    if (!_nitroSubscribed) {
        Korvanta::EventManager::OnNitroItemCollected.Add({this, &CarController::OnNitroItemCollected});
        _nitroSubscribed = true;
    }
}

void CarController::OnDisable() {
    // Deactivating the object stops its routines, so a start under way ends here without finishing;
    // a component that is merely disabled keeps its routine and the start goes on.
    if (_startRoutineRunning && !GetSceneObject()->ActiveInHierarchy()) {
        // The stopped routine cannot reach its own last lines, and with the flag left set
        // StartEngine would refuse further starts.
        _startRoutineRunning = false;
        StartEngineRoutine = {};
    }
    if (_nitroSubscribed) {
        Korvanta::EventManager::OnNitroItemCollected.Remove({this, &CarController::OnNitroItemCollected});
        _nitroSubscribed = false;
    }
    VehicleController::OnDisable();
}

void CarController::OnNitroItemCollected(float seconds) {
    // One pickup adds at most a full tank, but the sum is not capped: 1.5 s left plus a pickup of
    // 5 s with a 2 s tank makes 3.5 s. A NaN or infinite amount adds nothing.
    BoostAmount += Engine::Mathf::Clamp(std::isfinite(seconds) ? seconds : 0.0f, 0.0f, Engine.BoostAmount);
}

float CarController::EngineHealth() const {
    DamageableObject* part = EngineDamageableObject.Get();
    return part ? part->HealthPercent : 1.0f;
}

void CarController::StartEngine() {
    if (_startRoutineRunning) return;
    _startRoutineRunning = true;
    StartEngineRoutine = StartRoutine(StartEngineSequence());
}

void CarController::StopEngine() {
    // A start still under way would otherwise switch the engine back on after it was stopped.
    if (_startRoutineRunning) {
        StopRoutine(StartEngineRoutine);
        _startRoutineRunning = false;
        StartEngineRoutine = {};
    }
    // Reached for an engine that is already off too, so listeners of the stop event can hear it
    // without a preceding start.
    EngineRPM = 0;
    EngineIsOn = false;
    OnStopEngineAction.Invoke();
}

// EngineIsOn stays as it was until the end, so for an engine that was off EngineStep relies on
// _startRoutineRunning to leave the rising rpm alone.
Engine::Routine CarController::StartEngineSequence() {
    OnStartEngineAction.Invoke(StartEngineDellay);
    float timer = 0;
    EngineRPM = 0;
    while (timer < StartEngineDellay) {
        co_await Engine::NextFrame{};
        timer += Engine::Time::DeltaTime();
        const float b = StartEngineDellay > 0 ? Engine::Mathf::Clamp01(timer / StartEngineDellay) : 0.0f;
        // The square makes the rise slow at first: halfway through the delay an idle of 700 gives
        // 700 * 0.25 = 175 rpm. With no delay the loop is skipped and the engine goes straight to
        // idle.
        EngineRPM = Engine.MinRPM * std::min(b * b, 1.0f);
    }
    EngineRPM = Engine.MinRPM;
    DamageableObject* part = EngineDamageableObject.Get();
    // Health is the chance of success: at 0.3 about three starts in ten work. After a failure the
    // next EngineStep drops the rpm to 0, and throttle above 0.5 tries again.
    EngineIsOn = !(part && part->HealthPercent < Engine::Random::Value());
    _startRoutineRunning = false;
    StartEngineRoutine = {};
}

void CarController::PlayBackfireWithProbability() { PlayBackfireWithProbability(Engine.ProbabilityBackfire); }

void CarController::PlayBackfireWithProbability(float probability) {
    if (probability >= Engine::Random::Value()) BackFireAction.Invoke();
}

void CarController::EngineStep(float dt) {
    if (EngineIsOn) {
        EngineOnStep(dt);
        return;
    }
    if (_startRoutineRunning) return;
    EngineRPM = 0;
    CurrentAcceleration = 0;
    CurrentTurbo = 0;
    CurrentBrake = 0;
    if (ICarControl* control = Control(); control && control->Acceleration() > 0.5f) StartEngine();
}

// The order carries data: traction control looks at the driver's throttle before engine damage
// reduces it, the engine speed uses the reduced one, and limiter and turbo work from the new rpm.
void CarController::EngineOnStep(float dt) {
    ReadInputs();
    UpdateTractionControl();
    CurrentAcceleration *= EngineHealth();
    UpdateEngineSpeed(dt);
    // As long as the rpm stays at or above the trigger, each step restarts the hold and rolls for
    // a backfire again.
    if (EngineRPM >= Engine.CutOffRPM) {
        PlayBackfireWithProbability();
        InCutOff = true;
        CutOffTimer = Engine.CutOffTime;
    }
    UpdateTurbo(dt);
    UpdateNitro(dt);
    UpdateBoosterArea(dt);
}

void CarController::ReadInputs() {
    ICarControl* control = Control();
    if (!control || BlockControl) {
        CurrentAcceleration = 0;
        CurrentBrake = 0;
    } else if (Gearbox.AutomaticGearBox && CurrentGear() < 0) {
        // In an automatic's reverse gear the pedals swap: the brake input drives the car backwards
        // and the accelerator slows it. A manual gearbox keeps them as they are.
        CurrentAcceleration = control->BrakeReverse();
        CurrentBrake = control->Acceleration();
    } else {
        CurrentAcceleration = control->Acceleration();
        CurrentBrake = control->BrakeReverse();
    }
}

void CarController::UpdateTractionControl() {
    TCSMultiplayer = 1;
    if (Steer.TCS <= 0 || CurrentAcceleration <= 0.1f || DriveWheels.empty()) return;
    float sum = 0;
    for (const auto& wheel : DriveWheels)
        if (Wheel* w = wheel.Get()) sum += w->ForwardSlipNormalized;
    const float mean = sum / static_cast<float>(DriveWheels.size());
    // Torque is full up to a mean slip of 1.5 - TCS / 2 and gone 0.5 above that. With TCS at 1,
    // slip 1.0 gives 1, 1.25 gives 0.5 and 1.5 gives 0; with TCS at 0.5 the cut begins at 1.25.
    TCSMultiplayer = Engine::Mathf::Clamp01(-2.0f * (mean + 0.5f * Steer.TCS - 2.0f));
}

float CarController::DriveWheelsRpm() const {
    float sum = 0;
    int alive = 0;
    for (const auto& wheel : DriveWheels) {
        Wheel* w = wheel.Get();
        if (!w || !w->Enabled()) continue;
        sum += w->RPM();
        ++alive;
    }
    // Disabled wheels are left out of both sum and count; with none left, idle speed stands in and
    // avoids a division by zero.
    return alive > 0 ? sum / static_cast<float>(alive) : Engine.MinRPM;
}

void CarController::UpdateEngineSpeed(float dt) {
    if (InCutOff) {
        if (CutOffTimer > 0) {
            CutOffTimer -= dt;
            EngineRPM = Engine::Blend::TowardsByShare(EngineRPM, Engine.TargetCutOffRPM, Engine.RPMEngineToRPMWheelsFast * dt);
        } else {
            // Once the hold is over the rpm is set to the limiter's target and this same step
            // carries on with the normal blend below.
            InCutOff = false;
            EngineRPM = Engine.TargetCutOffRPM;
        }
    }
    const float w = DriveWheelsRpm();
    EngineLoad = 0;
    if (InCutOff) return;
    const int gear = CurrentGear();
    float target;
    if (!Gearbox.HasRGear && gear == -1) {
        target = 0;
    } else if (w * static_cast<float>(gear) > 0 || InHandBrake()) {
        // Wheels turning in the gear's direction dictate the engine speed: 800 rpm at a total
        // ratio of 4 asks for 3200. The index is shifted by one because reverse is gear -1.
        target = std::fabs(w) * std::fabs(AllGearsRatio[static_cast<size_t>(gear + 1)]);
    } else {
        // Here the engine revs freely, chasing a target 1000 rpm ahead at full throttle, so from
        // 700 it aims at 1700. Without throttle the target is 0, which the clamp lifts to idle.
        target = (EngineRPM + 1000.0f) * CurrentAcceleration;
    }
    TargetRPM = Engine::Mathf::Clamp(target, Engine.MinRPM, Engine.MaxRPM);
    const bool revvingUp = std::fabs(CurrentAcceleration) > 0.1f && TargetRPM > EngineRPM;
    const float rate = revvingUp ? Engine.RPMEngineToRPMWheelsFast : Engine.RPMEngineToRPMWheelsSlow;
    // Taken before the blend below narrows the gap. Being 150 rpm under the target at full
    // throttle gives a load of 0.5; above the target it is negative.
    EngineLoad = Engine::Mathf::Clamp(TargetRPM - EngineRPM, -300.0f, 300.0f) / 300.0f * CurrentAcceleration;
    EngineRPM = Engine::Blend::TowardsByShare(EngineRPM, TargetRPM, rate * dt);
}

void CarController::UpdateTurbo(float dt) {
    if (!Engine.EnableTurbo) return;
    const float r = Engine.CutOffRPM > 0 ? Engine::Mathf::Clamp01(EngineRPM / Engine.CutOffRPM) : 0.0f;
    const float target = (ChangeGearTimer > 0 || CurrentAcceleration < 0.2f) ? 0.0f : r;
    // Build-up slows with low revs: at half the cut-off rpm the target is 0.5 and the default rate
    // 1.5 per second. A gear change or throttle below 0.2 sets the target to 0, and the pressure
    // falls at the full decrease speed.
    const float speed = target > CurrentTurbo ? r * Engine.TurboIncreaseSpeed : Engine.TurboDecreaseSpeed;
    CurrentTurbo = Engine::Blend::TowardsByShare(CurrentTurbo, target, speed * dt);
}

void CarController::UpdateNitro(float dt) {
    ICarControl* control = Control();
    // A burn can also begin from Unusable, once a pickup has refilled the tank. Releasing the
    // button does not end it here; it lasts until the tank is empty.
    if (Engine.EnableBoost && control && control->Boost() && !BlockControl && NitroState != NitroState::Using &&
        BoostAmount > 0) {
        NitroState = NitroState::Using;
        if (!_isNitroEventSent) {
            _isNitroEventSent = true;
            Korvanta::EventManager::NitroUsing(true);
        }
    }
    // Tested before this step's drain, so the step that empties the tank still has boost and the
    // next one ends it. The flag pairs one end event with one start event.
    if (BoostAmount <= 0) {
        NitroState = NitroState::Unusable;
        if (_isNitroEventSent) {
            _isNitroEventSent = false;
            Korvanta::EventManager::NitroUsing(false);
        }
    }
    switch (NitroState) {
        case NitroState::Using:
            InBoost = true;
            BoostAmount = std::max(0.0f, BoostAmount - dt);
            break;
        case NitroState::Unusable: InBoost = false; break;
        case NitroState::Usable:
            // Covers InBoost being set without the state being Using: such a boost drains the tank
            // as well.
            if (InBoost) BoostAmount = std::max(0.0f, BoostAmount - dt);
            break;
    }
}

void CarController::UpdateBoosterArea(float dt) {
    ICarControl* control = Control();
    // Refilled on each step inside the area, so the countdown takes effect after leaving it.
    // BlockControl pauses both the boost and its countdown.
    if (control && control->BoosterArea()) BoosterAreaAmount = Engine.BoosterAreaAmount;
    if (BoosterAreaAmount > 0) {
        InBoosterArea = !BlockControl;
        if (!BlockControl) BoosterAreaAmount = std::max(0.0f, BoosterAreaAmount - dt);
    } else {
        InBoosterArea = false;
    }
}

// The shares multiply, so the result can exceed 1: a curve value of 0.9 with full turbo at 0.2 and
// nitro at 1 gives 0.9 * 1.2 * 2 = 2.16.
float CarController::CurrentMotorTorque() const {
    float torque = Engine.MotorTorqueFromRpmCurve.Evaluate(EngineRPM * 0.001f);
    torque *= 1.0f + CurrentTurbo * Engine.TurboAdditionalTorque;
    if (InBoost) torque *= 1.0f + Engine.BoostAdditionalPower;
    if (InBoosterArea) torque *= 1.0f + Engine.BoosterAreaAdditionalPower;
    if (Steer.TCS > 0) torque *= TCSMultiplayer;
    // Fades torque over the upper half of the range: with a limit of 40 m/s it is full up to 20,
    // half at 30 and zero from 40 on. A limit of 0 skips this and its division by zero.
    if (Engine.SpeedLimit > 0)
        torque *= Engine::Mathf::Clamp01((CurrentSpeed() - Engine.SpeedLimit) / (Engine.SpeedLimit / 2 - Engine.SpeedLimit));
    return torque;
}

}  // namespace Orvik
