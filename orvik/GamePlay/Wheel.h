#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector3.h"
#include "engine/Objects/Ref.h"
#include "engine/Physics/WheelHit.h"
#include "orvik/GamePlay/Damage/MoveableDO.h"

namespace Engine {
class Transform;
class WheelCollider;
}  // namespace Engine

namespace Orvik {

struct GroundConfig;
class VehicleController;

// One wheel of a vehicle on the physics engine's wheel collider of the same object. Every physics
// step it follows the tyre's slip and the ground under it and sets the collider's grip and brake;
// after each frame on screen it places its visual. A lost wheel drops its visual as a loose body.
class Wheel : public MoveableDO {
public:
    // Designer-set.
    float SteerPercent = 0.0f;          // share of the car's steer angle, negative turns the other way
    bool DriveWheel = false;            // receives motor torque
    float MaxBrakeTorque = 0.0f;        // N·m at full brake, >= 0
    bool HandBrakeWheel = false;
    Engine::Ref<Engine::Transform> WheelView;  // the visual wheel, a child of this object; its children are rim and tyre
    Engine::Ref<Engine::Transform> WheelHub;   // optional visual that follows all but the spin
    float MaxVisualDamageAngle = 5.0f;  // degrees of bend of the visual at damage equal to the full health
    float AntiRollBar = 0.0f;           // anti-roll stiffness, >= 0: push = suspension difference x AntiRollBar x 3 x body mass (N)
    Engine::Ref<Wheel> AntiRollWheel;   // partner wheel on the same axle
    float MaxSuspensionWheelAngle = 0.0f;  // degrees of camber tilt of the visual over the suspension travel
    bool DependentSuspension = false;   // the tilt follows the partner wheel (solid axle)
    float BrakeSpeed = 2.0f;            // 1/s, share per second by which a rising brake torque is eased in

    static constexpr float TemperatureChangeSpeed = 0.1f;  // per second
    static constexpr float SubstepSpeedThreshold = 40.0f;  // m/s
    static constexpr int SubstepsBelowThreshold = 100;
    static constexpr int SubstepsAboveThreshold = 20;

    // Run-time state, read by the car, the sound and the effects.
    float CurrentForwardSlip = 0.0f;     // smoothed |forward slip ratio|
    float CurrentSidewaysSlip = 0.0f;    // smoothed |slip angle|, radians
    float SlipNormalized = 0.0f;         // larger of the two normalised slips
    float ForwardSlipNormalized = 0.0f;  // CurrentForwardSlip / forward extremum slip (1 at peak grip)
    float SidewaysSlipNormalized = 0.0f; // CurrentSidewaysSlip / sideways extremum slip
    float SuspensionPos = 0.0f;          // 0 fully extended .. 1 fully compressed
    float PrevSuspensionPos = 0.0f;
    float SuspensionPosDiff = 0.0f;      // change of SuspensionPos over the last step
    float WheelTemperature = 0.0f;       // 0..1, rises while slipping
    Engine::Vector3 HitPoint;            // metres, world: the last ground contact
    bool StopEmitFX = false;             // read by the wheel effects
    Engine::Vector3 LocalPositionOnAwake;  // metres, parent space
    std::vector<Engine::Ref<Engine::Transform>> ViewChilds;
    std::vector<std::pair<Engine::Ref<Engine::Transform>, Engine::Quaternion>> InitialChildRotations;  // local
    Engine::Ref<Engine::Transform> InitialParent;  // of WheelView
    Engine::Ref<Engine::WheelCollider> WheelCollider;
    Engine::Vector3 Position;            // metres, world: the collider's wheel centre
    Engine::Quaternion Rotation;         // world: the collider's wheel orientation
    Engine::Vector3 LocalPosition;       // metres, the wheel centre in this object's space
    Engine::Ref<VehicleController> Vehicle;
    Engine::WheelHit Hit;                // the last ground hit
    float CurrentRotateAngle = 0.0f;     // degrees in [0, 360), spin of the visual
    float GroundStiffness = 1.0f;        // the current ground's stiffness factor (asphalt's until a ground is known)
    float CurrentBrakeTorque = 0.0f;     // N·m, requested

    virtual float RPM() const;            // rev/min of the collider, > 0 rolling forwards
    float Radius() const;                 // metres
    // The collider's own contact, as the last physics step left it: readers that run before this
    // wheel's step (the vehicle, the gearbox, the steering aids) see the contact of that step.
    bool IsGrounded() const { return !IsDead() && ReadGrounded(); }
    bool IsSteeringWheel() const;
    bool HasForwardSlip() const;          // beyond the forward curve's asymptote
    bool HasSideSlip() const;             // beyond the sideways curve's asymptote
    float CurrentMaxSlip() const;
    Engine::WheelHit GetHit() const { return Hit; }
    static std::shared_ptr<const GroundConfig> DefaultGroundConfig();
    const std::shared_ptr<const GroundConfig>& CurrentGroundConfig() const { return _CurrentGroundConfig; }
    // A different config also brings its stiffness; none keeps the stiffness as it was.
    void SetCurrentGroundConfig(std::shared_ptr<const GroundConfig> config);

    // Torque reaches the collider only on drive wheels, unless forced.
    void SetMotorTorque(float motorTorque, bool forceSetTroque = false);  // N·m
    void SetSteerAngle(float steerAngle);    // degrees, scaled by SteerPercent on steering wheels
    void SetBrakeTorque(float brakeTorque);  // 0..1 of MaxBrakeTorque
    // Full brake on hand-brake wheels, none on the others.
    void SetHandBrake(bool handBrake);

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void SetDamage(float damage) override;
    void DoDeath() override;
    void RestoreObject() override;

protected:
    // The collider's ground contact of the last physics step; false in the air.
    virtual bool ReadGroundHit(Engine::WheelHit& hit) const;
    // The collider's grounded flag of the last physics step.
    virtual bool ReadGrounded() const;
    void ReadWorldPose();
    // The visual's spin, turned by the collider's rpm over a frame.
    void AdvanceRotateAngle(float deltaTime);

private:
    void OnAfterResetVehicle();
    void ZeroSlips();
    void UpdateContact(bool grounded);
    void UpdateFriction();
    void UpdateBrake(float deltaTime);
    void ApplyAntiRoll();
    float TiltAngle() const;                    // degrees about the forward axis
    float SuspensionPosAt(float localY) const;  // 0..1
    Engine::SceneObject* WheelViewObject() const;

    // Run-time state.
    std::shared_ptr<const GroundConfig> _CurrentGroundConfig;
};

}  // namespace Orvik
