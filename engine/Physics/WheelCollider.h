#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "engine/Physics/JointTypes.h"
#include "engine/Physics/WheelFrictionCurve.h"
#include "engine/Physics/WheelHit.h"

namespace Engine {

class Rigidbody;
class Collider;

// A wheel on a suspension, simulated by our own model and pushing the Rigidbody above it. Put it on
// an object below the vehicle's body; the wheel's down axis is the object's -Y, its rolling
// direction the object's +Z turned by the steer angle.
//
// Every fixed step, before the physics step: one ray from the top of the suspension (Center()) along
// -Y, suspension distance + radius long; a spring-damper push along the ground normal (never pulling,
// with a hard stop at full compression); then the tyre: slip ratio forwards and slip angle sideways
// through the friction curves, times the suspension force, integrated in sub-steps together with the
// wheel's spin (motor torque, brake torque, damping) and the body's velocity. A static-friction regime
// at very low contact speeds holds a car still.
//
// Where each part lives: the per-body step in WheelSystem.cpp; the ray in Internal/SuspensionRay.cpp;
// the suspension push in Internal/Suspension.h; the tyre forces in Internal/TyreModel.h; the
// sub-steps in Internal/SubstepSolver.cpp.
class WheelCollider : public Component {
public:
    WheelCollider();
    ~WheelCollider() override;

    // Designer-set configuration.
    float Radius() const { return _radius; }  // metres, > 0
    void SetRadius(float radius);
    float Mass() const { return _mass; }      // kg, > 0: the wheel's spin inertia is 0.5 x mass x radius²
    void SetMass(float mass);
    float WheelDampingRate() const { return _wheelDampingRate; }  // N·m·s/rad, spin damping
    void SetWheelDampingRate(float rate);
    float SuspensionDistance() const { return _suspensionDistance; }  // metres of travel, >= 0
    void SetSuspensionDistance(float distance);
    // Wheel centre at full compression, in the object's local space (metres).
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);
    // Height (metres) above the contact point, along the wheel's up, at which the tyre forces act
    // (non-finite: 0, with a warning).
    float ForceAppPointDistance() const { return _forceAppPointDistance; }
    void SetForceAppPointDistance(float distance);
    // A negative damper would feed energy into the car: it is clamped to 0, with a warning.
    JointSpring SuspensionSpring() const { return _suspensionSpring; }
    void SetSuspensionSpring(const JointSpring& spring);
    WheelFrictionCurve ForwardFriction() const { return _forwardFriction; }
    void SetForwardFriction(const WheelFrictionCurve& curve);
    WheelFrictionCurve SidewaysFriction() const { return _sidewaysFriction; }
    void SetSidewaysFriction(const WheelFrictionCurve& curve);

    // Inputs (each read back as set; a NaN or infinite value is taken as 0, with one warning until a
    // finite value comes again, so one bad frame cannot stay in the wheel's spin).
    float MotorTorque() const { return _motorTorque; }  // N·m, > 0 drives forwards
    void SetMotorTorque(float torque);
    float BrakeTorque() const { return _brakeTorque; }  // N·m, >= 0 (negative values count as 0)
    void SetBrakeTorque(float torque);
    float SteerAngle() const { return _steerAngle; }    // degrees about the wheel's up, > 0 turns right
    void SetSteerAngle(float degrees);

    // Sub-steps of every wheel of this wheel's body: `stepsBelowThreshold` while the body is slower
    // than `speedThreshold` (m/s), else `stepsAboveThreshold`. Per body; the last call wins.
    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold);

    // Outputs, as of the last physics step.
    float Rpm() const { return _rpm; }                  // revolutions per minute, > 0 rolling forwards
    bool IsGrounded() const { return _grounded; }
    bool GetGroundHit(WheelHit& hit) const;             // false (hit untouched) when not grounded
    // Wheel centre and orientation (steer and spin included), world space.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    float SprungMass() const { return _sprungMass; }    // kg: the suspension's share of the body's weight
    Rigidbody* AttachedRigidbody() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class WheelSystem;
    float FiniteInput(float value, const char* what, unsigned bit);
    std::string OwnerName() const;
    // Designer-set.
    float _radius = 0.5f;                // m
    float _mass = 20.0f;                 // kg
    float _wheelDampingRate = 0.25f;     // N·m·s/rad
    float _suspensionDistance = 0.3f;    // m
    Vector3 _center;                     // m, local
    float _forceAppPointDistance = 0.0f; // m
    JointSpring _suspensionSpring{35000.0f, 4500.0f, 0.5f};
    WheelFrictionCurve _forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve _sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    // Inputs.
    float _motorTorque = 0.0f;  // N·m
    float _brakeTorque = 0.0f;  // N·m
    float _steerAngle = 0.0f;   // degrees
    // Run-time state, written by the wheel system each step.
    bool _registered = false;
    unsigned _nonFiniteWarned = 0;  // one bit per input last given as NaN or infinite
    bool _grounded = false;
    WheelHit _hit;
    float _angularVelocity = 0.0f;  // rad/s about the wheel's right axis, > 0 rolling forwards
    float _rpm = 0.0f;              // rev/min
    float _spinAngle = 0.0f;        // degrees, accumulated for the visual pose
    float _compression = 0.0f;      // m of travel used, 0 fully extended
    float _sprungMass = 0.0f;       // kg
    Vector3 _worldPosition;         // m
    Quaternion _worldRotation;
    bool _poseValid = false;
    // The body above, as found at hierarchy version _attachedVersion (asked for every step).
    mutable Ref<Rigidbody> _attached;
    mutable std::uint64_t _attachedVersion = 0;
};

}  // namespace Engine
