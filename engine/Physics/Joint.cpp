/*
 * Settings in these joint classes are plain fields, and changing one mostly just raises a flag on
 * the shared JointInternal. MarkDirty goes with whatever defines the joint itself (bodies,
 * anchors, axes), MarkLimitsDirty with limits, springs, motors and drives, so the Bullet
 * constraint is never touched from a setter. The readers at the other end take their values from
 * that constraint, its feedback record and the live bodies. A joint without a constraint or body
 * reads as zero there.
 */
#include "engine/Physics/Joint.h"

#include <cmath>
#include <limits>

#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Transform.h"
#include "engine/Physics/ConfigurableJoint.h"
#include "engine/Physics/HingeJoint.h"
#include "engine/Physics/Internal/PhysicsWorld.h"
#include "engine/Physics/Rigidbody.h"

namespace Engine {

Joint::Joint()
    : _breakForce(std::numeric_limits<float>::infinity()),
      _breakTorque(std::numeric_limits<float>::infinity()),
      _internal(std::make_unique<JointInternal>()) {}

// Existing() may return null, in which case there is no world to leave. After OnDestroy this is a
// second Unregister for the same joint, so Unregister has to accept one it no longer holds.
Joint::~Joint() {
    if (auto* w = PhysicsWorld::Existing()) w->Unregister(this);
}

void Joint::Awake() { PhysicsWorld::Get().Register(this); }
// Registers again after Awake, so Register must cope with a joint it already has.
void Joint::OnEnable() {
    PhysicsWorld::Get().Register(this);
    MarkDirty();
}
// The joint stays registered while disabled; the flags alone tell the world that something
// changed.
void Joint::OnDisable() { MarkDirty(); }
void Joint::OnDestroy() {
    if (auto* w = PhysicsWorld::Existing()) w->Unregister(this);
}

void Joint::MarkDirty() {
    _internal->dirty = true;
    _internal->recapture = true;
}
void Joint::MarkLimitsDirty() { _internal->limitsDirty = true; }

void Joint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = body;
    MarkDirty();
}
void Joint::SetAnchor(const Vector3& anchor) {
    _anchor = anchor;
    MarkDirty();
}
void Joint::SetConnectedAnchor(const Vector3& anchor) {
    _connectedAnchor = anchor;
    MarkDirty();
}
void Joint::SetAutoConfigureConnectedAnchor(bool on) {
    _autoConfigureConnectedAnchor = on;
    MarkDirty();
}
void Joint::SetAxis(const Vector3& axis) {
    _axis = axis;
    MarkDirty();
}
// Neither flag is raised for the break thresholds: a new value replaces the field and the existing
// constraint stays as it is.
void Joint::SetBreakForce(float force) { _breakForce = force; }
void Joint::SetBreakTorque(float torque) { _breakTorque = torque; }
void Joint::SetEnableCollision(bool on) {
    // Setting the same value again costs no rebuild here, unlike the other setters, which mark the
    // joint even when nothing changed.
    if (_enableCollision == on) return;
    _enableCollision = on;
    MarkDirty();
}

Vector3 Joint::CurrentForce() const { return FromBt(_internal->feedback.m_appliedForceBodyA); }

Vector3 Joint::CurrentTorque() const {
    const auto& ji = *_internal;
    if (!ji.bodyA || !ji.bodyA->_internal) return {};
    // Bullet reports the torque about body A's centre of mass; the joint's own torque leaves out the
    // lever arm of its force at the anchor.
    btRigidBody& a = *ji.bodyA->_internal->body;
    // Bullet's body transform has its origin at the centre of mass, so frameA's origin is relative
    // to that point and not to the object's own origin.
    btVector3 anchor = a.getWorldTransform() * ji.frameA.getOrigin();
    btVector3 lever = anchor - a.getCenterOfMassPosition();
    // For example, a force of (0, 100, 0) at a lever of (0.5, 0, 0) accounts for a torque of (0,
    // 0, 50); if Bullet reports just that, the joint's own torque is zero.
    return FromBt(ji.feedback.m_appliedTorqueBodyA - lever.cross(ji.feedback.m_appliedForceBodyA));
}

bool Joint::IsBroken() const { return _internal->broken; }

// ---- Hinge

void HingeJoint::SetUseLimits(bool on) {
    // Hinge settings all take the limits path, so a motor or spring can be switched at run time
    // without building the hinge anew.
    _useLimits = on;
    MarkLimitsDirty();
}
void HingeJoint::SetLimits(const JointLimits& limits) {
    _limits = limits;
    MarkLimitsDirty();
}
void HingeJoint::SetUseSpring(bool on) {
    _useSpring = on;
    MarkLimitsDirty();
}
void HingeJoint::SetSpring(const JointSpring& spring) {
    _spring = spring;
    MarkLimitsDirty();
}
void HingeJoint::SetUseMotor(bool on) {
    _useMotor = on;
    MarkLimitsDirty();
}
void HingeJoint::SetMotor(const JointMotor& motor) {
    _motor = motor;
    MarkLimitsDirty();
}

float HingeJoint::Angle() const {
    auto& ji = *_internal;
    if (!ji.constraint) return 0.0f;
    // getAngle returns the value cached by the last calculateTransforms, so without this call the
    // angle could lag behind the bodies. It is in radians: 0.5 becomes about 28.6 degrees.
    ji.constraint->calculateTransforms();
    return ji.constraint->getAngle(0) * 57.2957795f;
}

float HingeJoint::Velocity() const {
    auto& ji = *_internal;
    if (!ji.constraint || !ji.bodyA) return 0.0f;
    btRigidBody& a = *ji.bodyA->_internal->body;
    // Column 0 of frameA is the hinge axis in body A's space; the body's basis turns it into world
    // space, where Bullet keeps angular velocities.
    btVector3 axis = a.getWorldTransform().getBasis() * ji.frameA.getBasis().getColumn(0);
    btVector3 w = a.getAngularVelocity();
    // Without a body B the hinge is tied to the world, which does not turn. With A at 2 rad/s and
    // B at 0.5 rad/s about the axis, the result is 1.5 rad/s, about 86 degrees per second.
    if (ji.bodyB) w -= ji.bodyB->_internal->body->getAngularVelocity();
    return w.dot(axis) * 57.2957795f;
}

// ---- Configurable

void ConfigurableJoint::SetSecondaryAxis(const Vector3& axis) {
    _secondaryAxis = axis;
    MarkDirty();
}
void ConfigurableJoint::SetConfiguredInWorldSpace(bool on) {
    _configuredInWorldSpace = on;
    MarkDirty();
}
// The index goes straight into the array, so the caller must pass a valid one; the same holds for
// SetDrive.
void ConfigurableJoint::SetMotion(int axis, ConfigurableJointMotion motion) {
    _motion[axis] = motion;
    MarkLimitsDirty();
}
void ConfigurableJoint::SetDrive(int index, const JointDrive& drive) {
    _drive[index] = drive;
    MarkLimitsDirty();
}
void ConfigurableJoint::SetLinearLimit(const SoftJointLimit& limit) {
    _linearLimit = limit;
    MarkLimitsDirty();
}
void ConfigurableJoint::SetLinearLimitSpring(const SoftJointLimitSpring& spring) {
    _linearLimitSpring = spring;
    MarkLimitsDirty();
}
void ConfigurableJoint::SetLowAngularXLimit(const SoftJointLimit& limit) {
    _lowAngularXLimit = limit;
    MarkLimitsDirty();
}
void ConfigurableJoint::SetHighAngularXLimit(const SoftJointLimit& limit) {
    _highAngularXLimit = limit;
    MarkLimitsDirty();
}
void ConfigurableJoint::SetAngularYLimit(const SoftJointLimit& limit) {
    _angularYLimit = limit;
    MarkLimitsDirty();
}
void ConfigurableJoint::SetAngularZLimit(const SoftJointLimit& limit) {
    _angularZLimit = limit;
    MarkLimitsDirty();
}
void ConfigurableJoint::SetAngularXLimitSpring(const SoftJointLimitSpring& spring) {
    _angularXLimitSpring = spring;
    MarkLimitsDirty();
}
void ConfigurableJoint::SetAngularYZLimitSpring(const SoftJointLimitSpring& spring) {
    _angularYZLimitSpring = spring;
    MarkLimitsDirty();
}
void ConfigurableJoint::SetTargetPosition(const Vector3& position) {
    _targetPosition = position;
    MarkLimitsDirty();
}
void ConfigurableJoint::SetTargetRotation(const Quaternion& rotation) {
    _targetRotation = rotation;
    MarkLimitsDirty();
}

}  // namespace Engine
