#pragma once

#include "engine/Physics/Collider.h"

namespace Engine {

class BoxCollider : public Collider {
public:
    const Vector3& Center() const { return _center; }  // metres, the object's local space
    void SetCenter(const Vector3& center);
    const Vector3& Size() const { return _size; }      // metres along the local axes, before the object's scale
    void SetSize(const Vector3& size);

private:
    Vector3 _center;
    Vector3 _size = Vector3::one();
};

}  // namespace Engine
