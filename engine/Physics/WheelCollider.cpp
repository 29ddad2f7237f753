/*
 * Keeps one wheel's settings and inputs, and hands out the contact and pose that the wheel system
 * writes on each fixed step. No force is computed here: registration puts the wheel in a list
 * which WheelSystem::Step walks, reading these fields directly and storing its results back.
 * AttachedRigidbody ties the wheel to its body and is also how the step groups wheels that share
 * one.
 */
#include "engine/Physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Transform.h"
#include "engine/Physics/Internal/PhysicsWorld.h"
#include "engine/Physics/Internal/TyreModel.h"
#include "engine/Physics/Internal/WheelSystem.h"
#include "engine/Physics/Rigidbody.h"

namespace Engine {

float WheelFrictionCurve::Evaluate(float slip) const {
    const FrictionCurveShape c = FrictionCurveShape::Of(*this);
    // The curve is evaluated on the size of the slip and the sign is put back afterwards: the
    // default forward curve gives 1 at slip 0.4 and -1 at -0.4.
    const float y = FrictionCurveValue(std::fabs(slip), c.extremumSlip, c.invExtremum, c.invSpan, c.extremumValue, c.asymptoteValue);
    return std::copysign(y, slip);
}

WheelCollider::WheelCollider() = default;
// The wheel list holds raw pointers, so the wheel must leave it before it dies. After OnDestroy
// this second call does nothing.
WheelCollider::~WheelCollider() { WheelSystem::Unregister(this); }

void WheelCollider::Awake() {
    PhysicsWorld::Get();  // the wheel system is wired with the world
    WheelSystem::Register(this);
}
void WheelCollider::OnEnable() { WheelSystem::Register(this); }
// The wheel stays registered and the step skips it while disabled. Clearing the contact here makes
// GetGroundHit return false at once instead of after the next step.
void WheelCollider::OnDisable() {
    _grounded = false;
    _hit = WheelHit{};
}
void WheelCollider::OnDestroy() { WheelSystem::Unregister(this); }

// The step divides by the spin inertia, 0.5 x mass x radius², so radius and mass must stay above
// zero. NaN also ends up at the minimum, because std::max then returns its first argument.
void WheelCollider::SetRadius(float radius) { _radius = std::max(1e-3f, radius); }
void WheelCollider::SetMass(float mass) { _mass = std::max(1e-3f, mass); }
void WheelCollider::SetWheelDampingRate(float rate) { _wheelDampingRate = std::max(0.0f, rate); }
void WheelCollider::SetSuspensionDistance(float distance) { _suspensionDistance = std::max(0.0f, distance); }
void WheelCollider::SetCenter(const Vector3& center) { _center = center; }
void WheelCollider::SetForceAppPointDistance(float distance) {
    _forceAppPointDistance = FiniteInput(distance, "force application distance", 1u << 3);
}
void WheelCollider::SetSuspensionSpring(const JointSpring& spring) {
    _suspensionSpring = spring;
    if (spring.damper < 0.0f) {
        Log::Warning("WheelCollider on '" + OwnerName() + "': damper " + std::to_string(spring.damper) +
                     " N·s/m is negative, using 0");
        _suspensionSpring.damper = 0.0f;
    }
}

// Each checked input has its own bit, so a bad motor torque does not silence the warning for a bad
// brake torque.
void WheelCollider::SetMotorTorque(float torque) { _motorTorque = FiniteInput(torque, "motor torque", 1u << 0); }
void WheelCollider::SetBrakeTorque(float torque) { _brakeTorque = FiniteInput(torque, "brake torque", 1u << 1); }
void WheelCollider::SetSteerAngle(float degrees) { _steerAngle = FiniteInput(degrees, "steer angle", 1u << 2); }

float WheelCollider::FiniteInput(float value, const char* what, unsigned bit) {
    if (std::isfinite(value)) {
        // A finite value clears only this input's bit, re-arming its warning: NaN, NaN, 5, NaN
        // logs twice.
        _nonFiniteWarned &= ~bit;
        return value;
    }
    if (!(_nonFiniteWarned & bit))
        Log::Warning("WheelCollider on '" + OwnerName() + "': " + what + " is " + std::to_string(value) + ", using 0");
    _nonFiniteWarned |= bit;
    return 0.0f;
}

std::string WheelCollider::OwnerName() const {
    const SceneObject* o = GetSceneObject();
    return o ? o->GetName() : std::string("?");
}
void WheelCollider::SetForwardFriction(const WheelFrictionCurve& curve) { _forwardFriction = curve; }
void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& curve) { _sidewaysFriction = curve; }

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold) {
    // The setting is stored on the body, so a call made while the wheel has no body above it is
    // dropped. Counts below 1 are raised to 1.
    if (Rigidbody* body = AttachedRigidbody()) WheelSystem::Configure(body, speedThreshold, stepsBelowThreshold, stepsAboveThreshold);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!_grounded) return false;
    hit = _hit;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    if (_poseValid) {
        position = _worldPosition;
        rotation = _worldRotation;
        return;
    }
    // Before the first step: fully extended under the centre.
    const Transform* t = GetTransform();
    // The centre goes through the full transform, but the travel is taken along the up axis in
    // metres: 0.3 puts the wheel 0.3 m below it. No spin is included yet.
    position = t->TransformPoint(_center) - t->Up() * _suspensionDistance;
    rotation = t->Rotation() * Quaternion::AngleAxis(_steerAngle, Vector3::up());
}

Rigidbody* WheelCollider::AttachedRigidbody() const {
    // Every added or removed component, re-parenting and activation moves the hierarchy version.
    const std::uint64_t version = Transform::HierarchyVersion();
    // A search that found no body is remembered as well, so a wheel without one does not climb the
    // hierarchy on every step.
    if (version != _attachedVersion) {
        SceneObject* o = GetSceneObject();
        _attached = o ? o->GetComponentInParent<Rigidbody>() : nullptr;
        _attachedVersion = version;
    }
    return _attached.Get();
}

}  // namespace Engine
