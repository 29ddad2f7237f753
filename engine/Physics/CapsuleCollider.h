#pragma once

#include "engine/Physics/Collider.h"

namespace Engine {

class CapsuleCollider : public Collider {
public:
    enum class Direction { X = 0, Y = 1, Z = 2 };

    const Vector3& Center() const { return _center; }  // metres, the object's local space
    void SetCenter(const Vector3& center);
    float Radius() const { return _radius; }           // metres
    void SetRadius(float radius);
    float Height() const { return _height; }           // metres, end to end including both caps (at least 2 x radius)
    void SetHeight(float height);
    Direction GetDirection() const { return _direction; }  // local axis the capsule runs along
    void SetDirection(Direction direction);

private:
    Vector3 _center;
    float _radius = 0.5f;
    float _height = 2.0f;
    Direction _direction = Direction::Y;
};

}  // namespace Engine
