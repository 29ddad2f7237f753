#pragma once

#include <memory>

#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"
#include "engine/Physics/ForceMode.h"

namespace Engine {

struct RigidbodyInternal;

enum class RigidbodyInterpolation { None = 0, Interpolate = 1, Extrapolate = 2 };

// A simulated body. Its shape is the compound of the colliders on its object and on descendants that
// have no Rigidbody of their own. The object's transform follows the body after every physics step;
// setting the transform (or Position/Rotation here) teleports the body.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return _mass; }  // kg, > 0; zero, negative or NaN is refused with an error, the mass kept
    void SetMass(float mass);
    float Drag() const { return _drag; }  // 1/s, linear velocity loses drag x dt of itself per step
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }  // 1/s, the same for the angular velocity
    void SetAngularDrag(float angularDrag);
    float MaxAngularVelocity() const { return _maxAngularVelocity; }  // rad/s, the solver clamps to it
    void SetMaxAngularVelocity(float radiansPerSecond);
    // Solver passes per step over the joints on and to this body (the more demanding body of a
    // joint decides): more hold long chains of light bodies, a ragdoll's limbs, closer to their
    // limits. 1..255; another value is refused with a warning.
    int SolverIterations() const { return _solverIterations; }
    void SetSolverIterations(int iterations);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);

    // A kinematic body is moved by code (MovePosition/MoveRotation or its transform), pushes dynamic
    // bodies and carries what rests on it, and is pushed by nothing.
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);

    // Kept for the renderer: the physics pose written to the transform is the simulated one.
    RigidbodyInterpolation Interpolation() const { return _interpolation; }
    void SetInterpolation(RigidbodyInterpolation interpolation) { _interpolation = interpolation; }

    // Centre of mass in the object's local space (metres, unscaled axes). Computed from the colliders
    // (volume-weighted) until set; setting it fixes it, ResetCenterOfMass goes back to computing.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(const Vector3& localPoint);
    void ResetCenterOfMass();
    Vector3 WorldCenterOfMass() const;  // metres, world space

    Vector3 Velocity() const;                       // m/s, world space
    void SetVelocity(const Vector3& velocity);
    Vector3 AngularVelocity() const;                // rad/s, world space; the body turns about this axis by the right-hand rule
    void SetAngularVelocity(const Vector3& angularVelocity);
    // Velocity of the body at a world point (m/s): linear plus angular x (point - centre of mass).
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    // Principal moments of inertia (kg·m²) about the centre of mass, in the body's axes.
    Vector3 InertiaTensor() const;

    // Pose of the object (not the centre of mass). Setting it teleports.
    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);

    // Kinematic: moves there during the next step, with the velocity that takes it there, so bodies
    // resting on it are carried. Dynamic: teleports.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);          // world space
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);  // body axes
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);        // N·m world space (or per mode)
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode = ForceMode::Force);
    // Pushes away from `explosionPosition` (lowered by `upwardsModifier` metres, which lifts the push),
    // at the body's point nearest to it, with `explosionForce` fading linearly to 0 at `explosionRadius`
    // (radius 0: no fade). Nothing happens beyond the radius.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class WheelSystem;
    friend class Joint;
    friend class HingeJoint;
    friend class CharacterController;
    // Designer-set.
    float _mass = 1.0f;                // kg
    float _drag = 0.0f;                // 1/s
    float _angularDrag = 0.05f;        // 1/s
    float _maxAngularVelocity = 7.0f;  // rad/s
    int _solverIterations = 10;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyInterpolation _interpolation = RigidbodyInterpolation::None;
    // Run-time state, owned by the physics world.
    std::unique_ptr<RigidbodyInternal> _internal;
};

}  // namespace Engine
