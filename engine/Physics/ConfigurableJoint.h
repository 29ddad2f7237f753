#pragma once

#include "engine/Core/Quaternion.h"
#include "engine/Physics/Joint.h"
#include "engine/Physics/JointTypes.h"

namespace Engine {

// Six degrees of freedom, each locked, limited or free, in the joint frame given by Axis() (X) and
// SecondaryAxis() (Y). Linear limits are symmetric (±limit along each limited axis); angular X has a
// low and a high limit, Y and Z symmetric ones. A limit spring above 0 makes a limit soft. Drives pull
// towards TargetPosition / TargetRotation with their spring and damper.
class ConfigurableJoint : public Joint {
public:
    const Vector3& SecondaryAxis() const { return _secondaryAxis; }
    void SetSecondaryAxis(const Vector3& axis);
    // Axes given in world space (the joint's object frame at build time) instead of object-local.
    bool ConfiguredInWorldSpace() const { return _configuredInWorldSpace; }
    void SetConfiguredInWorldSpace(bool on);

    ConfigurableJointMotion XMotion() const { return _motion[0]; }
    ConfigurableJointMotion YMotion() const { return _motion[1]; }
    ConfigurableJointMotion ZMotion() const { return _motion[2]; }
    ConfigurableJointMotion AngularXMotion() const { return _motion[3]; }
    ConfigurableJointMotion AngularYMotion() const { return _motion[4]; }
    ConfigurableJointMotion AngularZMotion() const { return _motion[5]; }
    void SetXMotion(ConfigurableJointMotion m) { SetMotion(0, m); }
    void SetYMotion(ConfigurableJointMotion m) { SetMotion(1, m); }
    void SetZMotion(ConfigurableJointMotion m) { SetMotion(2, m); }
    void SetAngularXMotion(ConfigurableJointMotion m) { SetMotion(3, m); }
    void SetAngularYMotion(ConfigurableJointMotion m) { SetMotion(4, m); }
    void SetAngularZMotion(ConfigurableJointMotion m) { SetMotion(5, m); }

    SoftJointLimit LinearLimit() const { return _linearLimit; }  // metres
    void SetLinearLimit(const SoftJointLimit& limit);
    SoftJointLimitSpring LinearLimitSpring() const { return _linearLimitSpring; }
    void SetLinearLimitSpring(const SoftJointLimitSpring& spring);
    SoftJointLimit LowAngularXLimit() const { return _lowAngularXLimit; }    // degrees
    void SetLowAngularXLimit(const SoftJointLimit& limit);
    SoftJointLimit HighAngularXLimit() const { return _highAngularXLimit; }  // degrees
    void SetHighAngularXLimit(const SoftJointLimit& limit);
    SoftJointLimit AngularYLimit() const { return _angularYLimit; }          // degrees, ±
    void SetAngularYLimit(const SoftJointLimit& limit);
    SoftJointLimit AngularZLimit() const { return _angularZLimit; }          // degrees, ±
    void SetAngularZLimit(const SoftJointLimit& limit);
    SoftJointLimitSpring AngularXLimitSpring() const { return _angularXLimitSpring; }
    void SetAngularXLimitSpring(const SoftJointLimitSpring& spring);
    SoftJointLimitSpring AngularYZLimitSpring() const { return _angularYZLimitSpring; }
    void SetAngularYZLimitSpring(const SoftJointLimitSpring& spring);

    JointDrive XDrive() const { return _drive[0]; }
    JointDrive YDrive() const { return _drive[1]; }
    JointDrive ZDrive() const { return _drive[2]; }
    JointDrive AngularXDrive() const { return _drive[3]; }
    JointDrive AngularYZDrive() const { return _drive[4]; }
    void SetXDrive(const JointDrive& d) { SetDrive(0, d); }
    void SetYDrive(const JointDrive& d) { SetDrive(1, d); }
    void SetZDrive(const JointDrive& d) { SetDrive(2, d); }
    void SetAngularXDrive(const JointDrive& d) { SetDrive(3, d); }
    void SetAngularYZDrive(const JointDrive& d) { SetDrive(4, d); }
    const Vector3& TargetPosition() const { return _targetPosition; }     // metres in the joint frame
    void SetTargetPosition(const Vector3& position);
    const Quaternion& TargetRotation() const { return _targetRotation; }  // in the joint frame
    void SetTargetRotation(const Quaternion& rotation);

private:
    friend class PhysicsWorld;
    void SetMotion(int axis, ConfigurableJointMotion motion);
    void SetDrive(int index, const JointDrive& drive);

    Vector3 _secondaryAxis = Vector3::up();
    bool _configuredInWorldSpace = false;
    ConfigurableJointMotion _motion[6] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                          ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                          ConfigurableJointMotion::Free, ConfigurableJointMotion::Free};
    SoftJointLimit _linearLimit;
    SoftJointLimitSpring _linearLimitSpring;
    SoftJointLimit _lowAngularXLimit;
    SoftJointLimit _highAngularXLimit;
    SoftJointLimit _angularYLimit;
    SoftJointLimit _angularZLimit;
    SoftJointLimitSpring _angularXLimitSpring;
    SoftJointLimitSpring _angularYZLimitSpring;
    JointDrive _drive[5] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    Vector3 _targetPosition;
    Quaternion _targetRotation;
};

}  // namespace Engine
