#pragma once

#include "engine/Core/Vector3.h"
#include "engine/Objects/Transform.h"

namespace TestSupport {

// Where a camera stands seen from the point `from` of a car: metres behind it along the car's
// heading on the ground, metres to its right, metres above it, and how squarely the camera looks at
// `lookAt` (1 = dead on).
struct CameraView {
    float behind, side, above, aim;
};

inline CameraView ViewFromCar(const Engine::Transform& eye, const Engine::Transform& car, const Engine::Vector3& from,
                              const Engine::Vector3& lookAt) {
    using Engine::Vector3;
    Vector3 ground = car.Forward();
    ground.y = 0;
    const Vector3 heading = ground.Normalized();
    const Vector3 right = Vector3::Cross(Vector3::up(), heading);
    const Vector3 offset = eye.Position() - from;
    return {-Vector3::Dot(offset, heading), Vector3::Dot(offset, right), offset.y,
            Vector3::Dot(eye.Forward(), (lookAt - eye.Position()).Normalized())};
}

}  // namespace TestSupport
