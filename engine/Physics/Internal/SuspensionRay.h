#pragma once

// Private to engine/Physics: the ray a wheel's suspension casts.

#include <cstdint>

#include <btBulletCollisionCommon.h>

#include "engine/Core/Vector3.h"

namespace Engine {

// What a suspension ray met first.
struct SuspensionHit {
    float fraction = 1.0f;                      // 0..1 along from -> to
    Vector3 point;                              // m, world
    Vector3 normal;                             // world, as Bullet reports it (not normalised)
    const btCollisionObject* object = nullptr;  // the ground
    int child = -1;                             // compound child or triangle index, -1 for none
};

// The nearest hit from `from` to `to`: never `exclude` (the wheel's own body), no triggers, nothing
// without contact response, only layers in `layerMask`. Boxes (most ground and kerbs) are tested
// exactly and cheaply; every other shape goes to Bullet's own ray test.
bool CastSuspensionRay(btCollisionWorld& world, const Vector3& from, const Vector3& to, const btCollisionObject* exclude,
                       std::uint32_t layerMask, SuspensionHit& hit);

}  // namespace Engine
