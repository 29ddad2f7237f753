#pragma once

#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "orvik/GamePlay/AI/BaseAIConfig.h"
#include "orvik/GamePlay/AI/StuckRecovery.h"
#include "orvik/GamePlay/ICarControl.h"

namespace Orvik {

class AITrigger;
class BaseAIConfigAsset;
class CarController;

// Base of the computer drivers: a component on the car that feeds the car's control interface in
// place of the player's input. The drivers derived from it write the control values in the physics
// step; all of them read their configuration from a data asset.
class BaseAIControl : public Engine::Component, public ICarControl {
public:
    // Designer-set.
    Engine::Ref<BaseAIConfigAsset> AIConfigAsset;

    // The ICarControl values.
    float Acceleration() const override { return _acceleration; }
    float BrakeReverse() const override { return _brakeReverse; }
    float Horizontal() const override { return _horizontal; }
    float Pitch() const override { return _pitch; }
    bool HandBrake() const override { return _handBrake; }
    bool Boost() const override { return _boost; }
    bool BoosterArea() const override { return false; }  // computer drivers take no booster areas

    // The pedal as one value: > 0 throttle, < 0 brake or reverse. Reading it gives the total pedal
    // (Acceleration + BrakeReverse), never negative.
    float Vertical() const { return _acceleration + _brakeReverse; }
    void SetVertical(float value);
    void SetHorizontal(float value) { _horizontal = value; }  // -1..1
    void SetHandBrake(bool value) { _handBrake = value; }

    // The configuration in use (from the asset).
    const Orvik::BaseAIConfig& BaseAIConfig() const { return _baseAIConfig; }
    float MaxSpeed() const { return _baseAIConfig.MaxSpeed; }
    float MinSpeed() const { return _baseAIConfig.MinSpeed; }
    float ReverseWaitTime() const { return _baseAIConfig.ReverseWaitTime; }
    float ReverseTime() const { return _baseAIConfig.ReverseTime; }
    float BetweenReverseTimeForReset() const { return _baseAIConfig.BetweenReverseTimeForReset; }
    float OffsetToTargetPoint() const { return _baseAIConfig.OffsetToTargetPoint; }
    float SpeedFactorToTargetPoint() const { return _baseAIConfig.SpeedFactorToTargetPoint; }
    float OffsetTurnPrediction() const { return _baseAIConfig.OffsetTurnPrediction; }
    float SpeedFactorToTurnPrediction() const { return _baseAIConfig.SpeedFactorToTurnPrediction; }
    float LookAngleSppedFactor() const { return _baseAIConfig.LookAngleSppedFactor; }
    float SetSteerAngleMultiplayer() const { return _baseAIConfig.SetSteerAngleMultiplayer; }

    // Run-time state of the stuck recovery.
    bool Reverse() const { return _stuck.Reverse(); }
    float ReverseTimer() const { return _stuck.ReverseTimer(); }        // s
    float LastReverseTime() const { return _stuck.LastReverseTime(); }  // s of game time

    CarController* Car() const { return _car.Get(); }
    int AiDetectionMask() const { return _aiDetectionMask; }  // layer mask of the vehicles' AI-detection boxes
    AITrigger* ActiveTrigger() const { return _activeTrigger.Get(); }

    // Leaves the boost of the old zone and rolls the new zone's chance.
    void SetActiveTrigger(AITrigger* trigger);

    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    static constexpr float StandstillSpeed = 0.1f;  // m/s: below it a pedal is not set by the speed ratio

protected:
    // The base start: takes the car on this object and the configuration; false when there is no car
    // to drive (the component is then disabled).
    bool StartDriving();

    // The speed (m/s) a driver aims at with a bend `lookAngle` degrees off its nose: `topSpeed`
    // straight ahead, MinSpeed at LookAngleSppedFactor degrees and, as the share |1 - |a| / factor|
    // grows again past that, `topSpeed` once more at twice the angle; kept within MinSpeed..MaxSpeed.
    // A factor of 0 looks at no bend: `topSpeed`.
    float TargetSpeedForLookAngle(float lookAngle, float topSpeed) const;
    // The pedal for a target speed: target / speed - 1, > 0 throttle, < 0 brake, unclamped. Standing
    // (below StandstillSpeed) it is 1 when the target is above 0 and 0 otherwise, so 0 / 0 never
    // reaches the pedals.
    static float SpeedGap(float targetSpeed, float speed);
    // Steering (-1..1) for an aim `angle` degrees off the nose (> 0 to the right): the angle in
    // shares of the car's MaxSteerAngle times SetSteerAngleMultiplayer; full lock towards the aim's
    // side when the car has no steering angle to divide by.
    float SteerForAngle(float angle) const;
    // Degrees from the vehicle's nose to `worldPoint` flattened onto the vehicle's ground plane,
    // signed about `axis` (> 0 to the right when the axis points up).
    float FlatAngleTo(const Engine::Vector3& worldPoint, const Engine::Vector3& axis) const;
    // Carries out what the stuck test asked for: backing out mirrors the steering and puts the pedal
    // at `backOutPedal` (< 0: reverse); a reset lets go of the controls and puts the car back on its
    // wheels where it is.
    void FollowStuckAction(StuckRecovery::Action action, float backOutPedal);
    // The stuck test of a forward step at the car's `speed` (m/s), with the pedal as this step left
    // it, and what it asks for carried out.
    void StuckTest(float speed, float dt, float now, float backOutPedal);
    // While the car is backing out, takes this physics step of it and answers true: the driver's
    // forward step waits.
    bool BackingOut(float now);

private:
    Engine::Ref<CarController> _car;
    Orvik::BaseAIConfig _baseAIConfig;
    StuckRecovery _stuck;
    int _aiDetectionMask = 0;
    Engine::Ref<AITrigger> _activeTrigger;
    float _acceleration = 0.0f;  // 0..1
    float _brakeReverse = 0.0f;  // 0..1
    float _horizontal = 0.0f;    // -1..1, negative to the left
    float _pitch = 0.0f;         // -1..1
    bool _handBrake = false;
    bool _boost = false;
};

}  // namespace Orvik
