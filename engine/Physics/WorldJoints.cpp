// Joints as Bullet constraints: built, kept up to date with their limits and springs, and broken.

#include "engine/Physics/Internal/PhysicsWorld.h"

#include <cmath>

#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Transform.h"
#include "engine/Physics/CharacterJoint.h"
#include "engine/Physics/ConfigurableJoint.h"
#include "engine/Physics/HingeJoint.h"
#include "engine/Physics/Joint.h"
#include "engine/Physics/Rigidbody.h"

#include "engine/Physics/Internal/WorldChecks.h"

namespace Engine {


// Turns joints into Bullet six-axis spring constraints and keeps them matched to their settings.
// SyncJoints walks the registered joints and rebuilds a changed one through BuildJoint, or only
// refreshes its limits. A build captures the joint frames when asked, shifts them to the centres
// of mass, sets limits and only then adds the constraint to the world. CheckJointBreaks reads the
// loads that Bullet writes into the joint's feedback and retires overloaded joints. A constraint
// has to leave the world before it is freed, because the world holds only a raw pointer to it.
void PhysicsWorld::DestroyConstraint(Joint* j) {
    auto& ji = *j->_internal;
    if (ji.constraint) {
        _world->removeConstraint(ji.constraint.get());
        ji.constraint.reset();
    }
}

namespace {

// Builds an orthonormal frame whose columns are the joint's axes: x along the main axis, y the
// part of the secondary axis perpendicular to x, z their cross product. A zero main axis falls
// back to right.
btMatrix3x3 JointBasis(const Vector3& axisIn, const Vector3& secondaryIn) {
    Vector3 x = axisIn.Normalized();
    if (x.SqrMagnitude() == 0.0f) x = Vector3::right();
    Vector3 y = secondaryIn - x * Vector3::Dot(secondaryIn, x);
    // A secondary axis parallel to x leaves nothing to normalize, so another reference is used.
    // With both axes up, x.y is 1, which fails the 0.9 test, and forward is taken.
    if (y.SqrMagnitude() < 1e-8f) {
        Vector3 other = std::fabs(x.y) < 0.9f ? Vector3::up() : Vector3::forward();
        y = other - x * Vector3::Dot(other, x);
    }
    y = y.Normalized();
    Vector3 z = Vector3::Cross(x, y);
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

// Share of a ball joint's angular overshoot taken back in one step. Bullet's 0.2 lets a limb that
// gravity holds against its stop sag a few degrees past it, and a chain of limbs adds those up.
constexpr float kBallJointStopErp = 0.8f;

// A spring of zero or less changes nothing, so the axis keeps the stop parameters it already has.
void SetSoftness(btGeneric6DofSpring2Constraint& c, int axis, const SoftJointLimitSpring& s, float dt) {
    if (s.spring > 0.0f) {
        // Soft stop: error reduction and mixing from the spring and damper over one step.
        float hk = dt * s.spring;
        // With dt 0.02, spring 100 and damper 1, hk is 2, giving an erp of about 0.67 and a cfm of
        // about 0.33. The small constant keeps the divisor above zero.
        float erp = hk / (hk + s.damper + 1e-6f);
        float cfm = 1.0f / (hk + s.damper + 1e-6f);
        c.setParam(BT_CONSTRAINT_STOP_ERP, erp, axis);
        c.setParam(BT_CONSTRAINT_STOP_CFM, cfm, axis);
    }
}

}  // namespace

// Records the joint's pose in both bodies' object space. Both frames come from the same world
// basis, so the relative rotation at the moment of capture becomes the joint's zero angle.
void PhysicsWorld::CaptureJointFrames(Joint* j, Rigidbody* a, Rigidbody* b) {
    auto& ji = *j->_internal;
    Transform* ta = a->GetTransform();
    Vector3 secondary = Vector3::up();
    bool worldAxes = false;
    if (auto* cj = dynamic_cast<ConfigurableJoint*>(j)) {
        secondary = cj->SecondaryAxis();
        worldAxes = cj->ConfiguredInWorldSpace();
    } else if (auto* ch = dynamic_cast<CharacterJoint*>(j)) {
        secondary = ch->SwingAxis();
    }
    // A's frame: the anchor in its object frame (scaled, unrotated), axes from the joint's axis.
    const Vector3 anchorLocal = Vector3::Scale(j->Anchor(), ta->LossyScale());
    btMatrix3x3 basisLocal = JointBasis(j->Axis(), secondary);
    if (worldAxes) {
        // Axes given in world space are turned into A's space first, since frame A has to follow
        // the body.
        Quaternion inv = Quaternion::Inverse(ta->Rotation());
        basisLocal = JointBasis(inv * j->Axis(), inv * secondary);
    }
    ji.objectFrameA = btTransform(basisLocal, ToBt(anchorLocal));
    const Vector3 anchorWorld = ta->Position() + ta->Rotation() * anchorLocal;
    const btMatrix3x3 basisWorld = btMatrix3x3(ToBt(ta->Rotation())) * basisLocal;
    if (b) {
        Transform* tb = b->GetTransform();
        Quaternion invB = Quaternion::Inverse(tb->Rotation());
        Vector3 connected;
        if (j->AutoConfigureConnectedAnchor()) {
            connected = invB * (anchorWorld - tb->Position());
            Vector3 sb = tb->LossyScale();
            // The anchor is written back with B's scale divided out, so that scaling it again
            // gives the same point. At scale 2, an offset of 3 is stored as 1.5. A zero scale
            // divides by 1 instead.
            j->_connectedAnchor = {connected.x / (sb.x != 0 ? sb.x : 1), connected.y / (sb.y != 0 ? sb.y : 1),
                                   connected.z / (sb.z != 0 ? sb.z : 1)};
        } else {
            connected = Vector3::Scale(j->ConnectedAnchor(), tb->LossyScale());
        }
        ji.objectFrameB = btTransform(btMatrix3x3(ToBt(invB)) * basisWorld, ToBt(connected));
    } else {
        Vector3 connected = j->AutoConfigureConnectedAnchor() ? anchorWorld : j->ConnectedAnchor();
        if (j->AutoConfigureConnectedAnchor()) j->_connectedAnchor = anchorWorld;
        // Tied to the world: Bullet's fixed body sits at the origin, so frame B is in world space.
        ji.objectFrameB = btTransform(basisWorld, ToBt(connected));
    }
    ji.recapture = false;
}

// Replaces any existing constraint. It can return without one, when the joint is broken or
// inactive or a body is not in the world; recapture then stays set, so the frames are taken on the
// attempt that succeeds.
void PhysicsWorld::BuildJoint(Joint* j) {
    auto& ji = *j->_internal;
    DestroyConstraint(j);
    ji.dirty = false;
    ji.bodyA = nullptr;
    ji.bodyB = nullptr;
    if (ji.broken || !IsActive(j)) return;
    Rigidbody* a = j->GetComponent<Rigidbody>();
    if (!a || !a->_internal->inWorld) return;
    Rigidbody* b = j->ConnectedBody();
    if (b && !b->_internal->inWorld) return;
    if (ji.recapture) CaptureJointFrames(j, a, b);
    // Bullet holds the frames relative to each body's centre of mass.
    auto& ai = *a->_internal;
    // The object frames are kept apart from the shifted ones, so a rebuild after the centre of
    // mass moves needs no new capture. An anchor at height 1 with the centre at 0.25 gives an
    // origin at 0.75.
    ji.frameA = ji.objectFrameA;
    ji.frameA.setOrigin(ji.objectFrameA.getOrigin() - ToBt(ai.com));
    if (b) {
        auto& bi = *b->_internal;
        ji.frameB = ji.objectFrameB;
        ji.frameB.setOrigin(ji.objectFrameB.getOrigin() - ToBt(bi.com));
        ji.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*ai.body, *bi.body, ji.frameA, ji.frameB);
    } else {
        ji.frameB = ji.objectFrameB;
        ji.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*ai.body, btTypedConstraint::getFixedBody(),
                                                                         ji.frameA, ji.frameB);
    }
    ji.bodyA = a;
    ji.bodyB = b;
    // Bullet keeps this pointer and writes the applied loads through it; CheckJointBreaks relies
    // on them.
    ji.constraint->setJointFeedback(&ji.feedback);
    ji.constraint->setUserConstraintPtr(j);
    UpdateJointLimits(j);
    // The second argument turns off collision between the linked bodies, hence the negation.
    _world->addConstraint(ji.constraint.get(), !j->EnableCollision());
    // A sleeping body would not react to the new constraint until something else woke it.
    ai.body->activate(true);
    if (b) b->_internal->body->activate(true);
}

// Writes the joint's settings into the live constraint. Axes 0 to 2 are linear and 3 to 5 angular,
// in radians. Equal bounds lock an axis, and a lower bound above the upper one frees it, which is
// what the 1, -1 pairs do.
void PhysicsWorld::UpdateJointLimits(Joint* j) {
    auto& ji = *j->_internal;
    ji.limitsDirty = false;
    if (!ji.constraint) return;
    auto& c = *ji.constraint;
    const float dt = _lastStep;
    constexpr float kDeg = 0.0174532925f;
    // The code below only ever switches springs and motors on, so those turned off since the last
    // update have to be cleared here.
    for (int i = 0; i < 6; ++i) {
        c.enableSpring(i, false);
        c.enableMotor(i, false);
    }
    if (auto* h = dynamic_cast<HingeJoint*>(j)) {
        c.setLinearLowerLimit(btVector3(0, 0, 0));
        c.setLinearUpperLimit(btVector3(0, 0, 0));
        if (h->UseLimits()) {
            JointLimits l = h->Limits();
            c.setLimit(3, l.min * kDeg, l.max * kDeg);
            c.setBounce(3, l.bounciness);
        } else {
            c.setLimit(3, 1.0f, -1.0f);  // free
        }
        c.setLimit(4, 0, 0);
        c.setLimit(5, 0, 0);
        if (h->UseSpring()) {
            JointSpring s = h->Spring();
            c.enableSpring(3, true);
            c.setStiffness(3, s.spring);
            c.setDamping(3, s.damper);
            c.setEquilibriumPoint(3, s.targetPosition * kDeg);
        }
        if (h->UseMotor()) {
            JointMotor m = h->Motor();
            c.enableMotor(3, true);
            c.setTargetVelocity(3, m.targetVelocity * kDeg);
            c.setMaxMotorForce(3, m.force);
        }
        return;
    }
    if (auto* ch = dynamic_cast<CharacterJoint*>(j)) {
        c.setLinearLowerLimit(btVector3(0, 0, 0));
        c.setLinearUpperLimit(btVector3(0, 0, 0));
        // Sorting the two limits matters because reversed bounds would free the axis. Limits of 20
        // and -70 become the range -70 to 20.
        const float low = std::min(ch->_lowTwistLimit.limit, ch->_highTwistLimit.limit);
        const float high = std::max(ch->_lowTwistLimit.limit, ch->_highTwistLimit.limit);
        // Set before SetSoftness, which replaces this value on the axes that have a spring.
        for (int i = 3; i < 6; ++i) c.setParam(BT_CONSTRAINT_STOP_ERP, kBallJointStopErp, i);
        c.setLimit(3, low * kDeg, high * kDeg);
        // The axis takes a single bounce value for both stops, so the larger one wins.
        c.setBounce(3, std::max(ch->_lowTwistLimit.bounciness, ch->_highTwistLimit.bounciness));
        SetSoftness(c, 3, ch->_twistLimitSpring, dt);
        const SoftJointLimit swings[2] = {ch->_swing1Limit, ch->_swing2Limit};
        for (int i = 0; i < 2; ++i) {
            c.setLimit(4 + i, -swings[i].limit * kDeg, swings[i].limit * kDeg);
            c.setBounce(4 + i, swings[i].bounciness);
            SetSoftness(c, 4 + i, ch->_swingLimitSpring, dt);
        }
        return;
    }
    auto* cj = dynamic_cast<ConfigurableJoint*>(j);
    if (!cj) return;
    for (int i = 0; i < 3; ++i) {
        switch (cj->_motion[i]) {
            case ConfigurableJointMotion::Locked: c.setLimit(i, 0, 0); break;
            case ConfigurableJointMotion::Limited:
                c.setLimit(i, -cj->_linearLimit.limit, cj->_linearLimit.limit);
                c.setBounce(i, cj->_linearLimit.bounciness);
                SetSoftness(c, i, cj->_linearLimitSpring, dt);
                break;
            case ConfigurableJointMotion::Free: c.setLimit(i, 1, -1); break;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const int axis = 3 + i;
        float lo = 0, hi = 0;
        // Angular x has separate low and high limits and its own spring. Y and z each have one
        // limit, mirrored around zero, and share a spring.
        SoftJointLimitSpring spring = i == 0 ? cj->_angularXLimitSpring : cj->_angularYZLimitSpring;
        if (i == 0) {
            lo = cj->_lowAngularXLimit.limit;
            hi = cj->_highAngularXLimit.limit;
        } else {
            float l = i == 1 ? cj->_angularYLimit.limit : cj->_angularZLimit.limit;
            lo = -l;
            hi = l;
        }
        switch (cj->_motion[axis]) {
            case ConfigurableJointMotion::Locked: c.setLimit(axis, 0, 0); break;
            case ConfigurableJointMotion::Limited:
                c.setLimit(axis, lo * kDeg, hi * kDeg);
                SetSoftness(c, axis, spring, dt);
                break;
            case ConfigurableJointMotion::Free: c.setLimit(axis, 1, -1); break;
        }
    }
    // Drives: springs towards the target position and rotation.
    Vector3 targetEuler = cj->_targetRotation.EulerAngles();
    // Maps angles above 180 to their negative equivalent, so a target of 350 degrees pulls to -10
    // rather than nearly a full turn the other way.
    auto wrap = [](float d) { return d > 180.0f ? d - 360.0f : d; };
    for (int i = 0; i < 6; ++i) {
        // Each linear axis has its own drive, angular x uses the fourth, and angular y and z share
        // the fifth.
        const JointDrive& d = cj->_drive[i < 3 ? i : (i == 3 ? 3 : 4)];
        if (d.positionSpring <= 0.0f && d.positionDamper <= 0.0f) continue;
        c.enableSpring(i, true);
        c.setStiffness(i, d.positionSpring);
        c.setDamping(i, d.positionDamper);
        float eq = i < 3 ? cj->_targetPosition[i] : wrap(targetEuler[i - 3]) * kDeg;
        c.setEquilibriumPoint(i, eq);
    }
}

// Brings each unbroken joint's constraint in line with its state. Changed limits alone are updated
// in place, without rebuilding.
void PhysicsWorld::SyncJoints() {
    for (Joint* j : _joints) {
        auto& ji = *j->_internal;
        if (ji.broken) continue;
        const bool active = IsActive(j);
        if (!active) {
            if (ji.constraint) DestroyConstraint(j);
            ji.dirty = true;
            // A joint that becomes active again takes its zero pose from where the bodies are
            // then, not from where they were before.
            ji.recapture = true;
            continue;
        }
        if (ji.dirty || !ji.constraint) {
            // BuildJoint clears dirty even when it gives up, so a joint without a constraint is
            // tried again on each sync as long as its object has a Rigidbody.
            if (ji.dirty || j->GetComponent<Rigidbody>()) BuildJoint(j);
        } else if (ji.limitsDirty) {
            UpdateJointLimits(j);
        }
        // The more demanding of the two bodies sets the solver's passes over the joint.
        if (ji.constraint)
            ji.constraint->setOverrideNumSolverIterations(
                std::max(ji.bodyA ? ji.bodyA->SolverIterations() : 0, ji.bodyB ? ji.bodyB->SolverIterations() : 0));
    }
}

void PhysicsWorld::CheckJointBreaks(float dt) {
    (void)dt;
    for (Joint* j : _joints) {
        auto& ji = *j->_internal;
        if (!ji.constraint || ji.broken) continue;
        const bool finiteF = std::isfinite(j->BreakForce());
        const bool finiteT = std::isfinite(j->BreakTorque());
        // An infinite threshold means that load cannot break the joint; with both infinite there
        // is nothing to compare.
        if (!finiteF && !finiteT) continue;
        Vector3 force = FromBt(ji.feedback.m_appliedForceBodyA);
        Vector3 torque = j->CurrentTorque();
        if ((finiteF && force.Magnitude() > j->BreakForce()) || (finiteT && torque.Magnitude() > j->BreakTorque())) {
            // The flag makes SyncJoints and BuildJoint pass the joint over, so it is not rebuilt.
            // It stays registered and is also queued in _brokenJoints.
            ji.broken = true;
            DestroyConstraint(j);
            _brokenJoints.emplace_back(j);
        }
    }
}

}  // namespace Engine
