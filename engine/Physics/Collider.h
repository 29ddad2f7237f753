#pragma once

#include <cstdint>
#include <memory>

#include "engine/Core/Bounds.h"
#include "engine/Objects/Component.h"
#include "engine/Physics/PhysicMaterial.h"

namespace Engine {

class Rigidbody;
struct ColliderInternal;

// Base of every collider. A collider belongs to the nearest Rigidbody on its object or above it
// (the body's compound); with none it is static. A trigger collider never pushes anything: it
// reports overlaps as OnTriggerEnter/Stay/Exit on both sides. Disabled colliders, and colliders on
// inactive objects, are not in the world.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);

    const PhysicMaterial& Material() const { return _material; }
    void SetMaterial(const PhysicMaterial& material);

    // The body this collider is part of, or nullptr for a static collider.
    Rigidbody* AttachedRigidbody() const;

    // World-space box around the collider as the physics world holds it (empty when not in it).
    Bounds GetBounds() const;

    // Point on or in the collider nearest to `worldPoint` (the point itself when inside).
    // Exact for box, sphere and capsule; mesh colliders answer from their bounds.
    Vector3 ClosestPoint(const Vector3& worldPoint) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Subclasses call this when their shape parameters change.
    void MarkShapeDirty();

private:
    friend class PhysicsWorld;
    friend class CharacterController;
    friend class WheelSystem;
    // Designer-set.
    bool _isTrigger = false;
    PhysicMaterial _material;
    // Run-time state, owned by the physics world.
    std::unique_ptr<ColliderInternal> _internal;
};

}  // namespace Engine
