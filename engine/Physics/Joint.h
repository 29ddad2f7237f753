#pragma once

#include <memory>

#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {

class Rigidbody;
struct JointInternal;

// Base of the joints. A joint sits on an object with a Rigidbody and ties it to `ConnectedBody`, or
// to the world when that is null. Changing a setting rebuilds the joint at the next step (limits and
// springs of an existing joint are updated in place). When the force or torque the joint needs goes
// above its break force or torque, the joint breaks: it leaves the world, every component on its
// object gets OnJointBreak(breakForce) once after the step's events, and the joint component is
// destroyed.
class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    Rigidbody* ConnectedBody() const { return _connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);

    // The joint's point on this body (object-local metres) and the same point on the connected body
    // (its object-local metres, or world metres without a connected body).
    const Vector3& Anchor() const { return _anchor; }
    void SetAnchor(const Vector3& anchor);
    const Vector3& ConnectedAnchor() const { return _connectedAnchor; }
    void SetConnectedAnchor(const Vector3& anchor);
    // When on, the connected anchor is computed when the joint is built so that it starts where the
    // anchor is.
    bool AutoConfigureConnectedAnchor() const { return _autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool on);
    // Primary axis in this object's local space (the hinge axis; the configurable joint's X).
    const Vector3& Axis() const { return _axis; }
    void SetAxis(const Vector3& axis);

    float BreakForce() const { return _breakForce; }    // N; infinity: unbreakable
    void SetBreakForce(float force);
    float BreakTorque() const { return _breakTorque; }  // N·m; infinity: unbreakable
    void SetBreakTorque(float torque);
    // Whether the two joined bodies collide with each other.
    bool EnableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool on);

    // What the joint applied to this body in the last step (N, N·m, world space).
    Vector3 CurrentForce() const;
    Vector3 CurrentTorque() const;
    bool IsBroken() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void MarkDirty();         // rebuild at the next step
    void MarkLimitsDirty();   // update limits, springs and motors in place

private:
    friend class PhysicsWorld;
    // Designer-set.
    Ref<Rigidbody> _connectedBody;
    Vector3 _anchor;
    Vector3 _connectedAnchor;
    bool _autoConfigureConnectedAnchor = true;
    Vector3 _axis = Vector3::right();
    float _breakForce;   // N
    float _breakTorque;  // N·m
    bool _enableCollision = false;

protected:
    // Run-time state, owned by the physics world.
    std::unique_ptr<JointInternal> _internal;
};

}  // namespace Engine
