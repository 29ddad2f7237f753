#pragma once

#include "engine/Physics/Joint.h"
#include "engine/Physics/JointTypes.h"

namespace Engine {

// A ball joint with limits, as a ragdoll's shoulders, hips, neck and spine need: the anchors stay
// together and the body turns about three axes of the joint frame, each within its limit.
//   Twist: about Axis(), from LowTwistLimit to HighTwistLimit (degrees, -180..180; given the other
//   way round, the lower one is the low limit).
//   Swing 1: about SwingAxis() (made square to Axis()), within ±Swing1Limit (degrees, 0..85).
//   Swing 2: about Axis() x SwingAxis(), within ±Swing2Limit (degrees, 0..180).
// The angles are those of the body relative to the connected body (or the world) measured from the
// pose the joint was first built in, turned about the twist axis first, then swing 1, then swing 2.
// Swing 1 stops short of a quarter turn because the three angles cannot be told apart there; a
// larger value is held at 85 with a warning. A limit spring above 0 makes that limit soft; the
// bounciness gives back that share of the approach speed at a stop; contact distance is not used.
class CharacterJoint : public Joint {
public:
    static constexpr float MaxSwing1Limit = 85.0f;  // degrees

    const Vector3& SwingAxis() const { return _swingAxis; }  // this object's local space
    void SetSwingAxis(const Vector3& axis);

    SoftJointLimit LowTwistLimit() const { return _lowTwistLimit; }
    void SetLowTwistLimit(SoftJointLimit limit);
    SoftJointLimit HighTwistLimit() const { return _highTwistLimit; }
    void SetHighTwistLimit(SoftJointLimit limit);
    SoftJointLimit Swing1Limit() const { return _swing1Limit; }
    void SetSwing1Limit(SoftJointLimit limit);
    SoftJointLimit Swing2Limit() const { return _swing2Limit; }
    void SetSwing2Limit(SoftJointLimit limit);
    SoftJointLimitSpring TwistLimitSpring() const { return _twistLimitSpring; }
    void SetTwistLimitSpring(const SoftJointLimitSpring& spring);
    SoftJointLimitSpring SwingLimitSpring() const { return _swingLimitSpring; }
    void SetSwingLimitSpring(const SoftJointLimitSpring& spring);

private:
    friend class PhysicsWorld;
    // A non-finite value is refused with a warning (the limit stays); a finite one is brought into
    // its range.
    bool Accept(const char* what, SoftJointLimit& limit, float lowest, float highest) const;

    // Designer-set.
    Vector3 _swingAxis = Vector3::up();
    SoftJointLimit _lowTwistLimit{-20.0f};   // degrees
    SoftJointLimit _highTwistLimit{70.0f};   // degrees
    SoftJointLimit _swing1Limit{40.0f};      // degrees, ±
    SoftJointLimit _swing2Limit{40.0f};      // degrees, ±
    SoftJointLimitSpring _twistLimitSpring;
    SoftJointLimitSpring _swingLimitSpring;
};

}  // namespace Engine
