#pragma once

#include "engine/Core/Vector3.h"
#include "engine/Objects/Ref.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

// One hit of a ray or sweep. The collider is held checked: it reads null once destroyed.
struct RaycastHit {
    Vector3 point;           // metres, world space
    Vector3 normal;          // unit, world space, pointing out of the hit surface towards the ray origin side
    float distance = 0.0f;   // metres from the ray origin along its direction
    int triangleIndex = -1;  // triangle of a mesh collider, else -1
    Ref<Collider> collider;

    Collider* GetCollider() const { return collider.Get(); }
    Rigidbody* GetRigidbody() const;  // the hit collider's attached body, or nullptr
    Transform* GetTransform() const;  // the hit collider's transform, or nullptr
};

}  // namespace Engine
