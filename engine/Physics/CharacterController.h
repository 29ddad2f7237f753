#pragma once

#include "engine/Core/Vector3.h"
#include "engine/Physics/Collider.h"

namespace Engine {

// A walking capsule moved by code. Move slides along what it touches, climbs steps up to StepOffset
// and reports whether it stands on something. It pushes nothing and is pushed by nothing.
class CharacterController : public Collider {
public:
    enum CollisionFlags { None = 0, Sides = 1, Above = 2, Below = 4 };

    const Vector3& Center() const { return _center; }  // metres, local
    void SetCenter(const Vector3& center);
    float Radius() const { return _radius; }           // metres
    void SetRadius(float radius);
    float Height() const { return _height; }           // metres, end to end
    void SetHeight(float height);
    float StepOffset() const { return _stepOffset; }   // metres: tallest step climbed
    void SetStepOffset(float offset) { _stepOffset = offset; }
    float SlopeLimit() const { return _slopeLimit; }   // degrees: steeper ground is a wall
    void SetSlopeLimit(float degrees) { _slopeLimit = degrees; }
    float SkinWidth() const { return _skinWidth; }     // metres kept between the capsule and what it touches
    void SetSkinWidth(float width) { _skinWidth = width; }

    // Moves by `motion` metres (world), sliding along obstacles; returns the CollisionFlags touched.
    int Move(const Vector3& motion);
    // Moves at `speed` m/s horizontally for this frame's delta with gravity added (the vertical part of
    // `speed` is ignored); returns IsGrounded().
    bool SimpleMove(const Vector3& speed);

    bool IsGrounded() const { return _grounded; }
    Vector3 Velocity() const { return _velocity; }  // m/s of the last move
    int LastCollisionFlags() const { return _flags; }

private:
    Vector3 _center;
    float _radius = 0.5f;
    float _height = 2.0f;
    float _stepOffset = 0.3f;
    float _slopeLimit = 45.0f;
    float _skinWidth = 0.02f;
    // Run-time state.
    bool _grounded = false;
    Vector3 _velocity;          // m/s
    float _fallSpeed = 0.0f;    // m/s downwards, SimpleMove's gravity
    int _flags = None;
};

}  // namespace Engine
