#pragma once

#include "engine/Physics/Joint.h"
#include "engine/Physics/JointTypes.h"

namespace Engine {

// Lets the body turn only about Axis() through Anchor(), relative to the connected body (or world).
// The angle is 0 where the joint was built and grows with the right-hand turn about the axis.
class HingeJoint : public Joint {
public:
    bool UseLimits() const { return _useLimits; }
    void SetUseLimits(bool on);
    JointLimits Limits() const { return _limits; }
    void SetLimits(const JointLimits& limits);
    bool UseSpring() const { return _useSpring; }
    void SetUseSpring(bool on);
    JointSpring Spring() const { return _spring; }
    void SetSpring(const JointSpring& spring);
    bool UseMotor() const { return _useMotor; }
    void SetUseMotor(bool on);
    JointMotor Motor() const { return _motor; }
    void SetMotor(const JointMotor& motor);

    float Angle() const;     // degrees from the built pose
    float Velocity() const;  // degrees per second about the axis

private:
    friend class PhysicsWorld;
    bool _useLimits = false;
    JointLimits _limits;
    bool _useSpring = false;
    JointSpring _spring;
    bool _useMotor = false;
    JointMotor _motor;
};

}  // namespace Engine
