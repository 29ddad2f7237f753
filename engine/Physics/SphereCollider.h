#pragma once

#include "engine/Physics/Collider.h"

namespace Engine {

class SphereCollider : public Collider {
public:
    const Vector3& Center() const { return _center; }  // metres, the object's local space
    void SetCenter(const Vector3& center);
    float Radius() const { return _radius; }           // metres, scaled by the largest axis of the object's scale
    void SetRadius(float radius);

private:
    Vector3 _center;
    float _radius = 0.5f;
};

}  // namespace Engine
