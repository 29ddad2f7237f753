#pragma once

#include <vector>

#include "engine/Core/Vector3.h"
#include "engine/Objects/Ref.h"

namespace Engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

// One contact point of a collision, seen from the side that receives the callback.
struct ContactPoint {
    Vector3 point;                  // metres, world space, midway between the two surfaces
    Vector3 normal;                 // unit, world space, pointing into this side's body (the way it is pushed)
    float separation = 0.0f;        // metres, negative when the surfaces overlap
    Ref<Collider> thisCollider;     // this side's collider at the contact
    Ref<Collider> otherCollider;    // the other side's collider at the contact
};

// A collision as reported to one side after a physics step. Everything is seen from the receiver:
// "other" is the side it collided with.
class Collision {
public:
    Collider* GetCollider() const { return _collider.Get(); }      // the other side's collider (first contact)
    Rigidbody* GetRigidbody() const { return _rigidbody.Get(); }   // the other side's body, or nullptr (static)
    SceneObject* GetSceneObject() const;                           // the other side's body object, or its collider's object
    Transform* GetTransform() const;

    const std::vector<ContactPoint>& Contacts() const { return _contacts; }
    int ContactCount() const { return static_cast<int>(_contacts.size()); }
    const ContactPoint& GetContact(int index) const { return _contacts.at(static_cast<size_t>(index)); }

    // Total impulse the step's solver applied to this side at all contacts of the pair (N·s).
    const Vector3& Impulse() const { return _impulse; }
    // Velocity of the other body minus that of this body (m/s), both taken before the step's solver:
    // the closing speed of an impact, not what is left after it.
    const Vector3& RelativeVelocity() const { return _relativeVelocity; }

private:
    friend class PhysicsWorld;
    Ref<Collider> _collider;
    Ref<Rigidbody> _rigidbody;
    Ref<SceneObject> _sceneObject;
    std::vector<ContactPoint> _contacts;
    Vector3 _impulse;           // N·s, world space
    Vector3 _relativeVelocity;  // m/s, world space
};

}  // namespace Engine
