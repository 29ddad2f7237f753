#pragma once

#include "engine/Core/Bounds.h"
#include "engine/Core/Matrix4x4.h"
#include "engine/Core/Vector4.h"

namespace Engine {

// The six planes of a view volume, taken from a view-projection matrix into OpenGL clip space.
// Each plane is (normal, distance) with the normal pointing inwards.
struct Frustum {
    Vector4 planes[6];

    static Frustum FromViewProjection(const Matrix4x4& viewProjection);

    // True when the box meets the volume (touching counts). Conservative near the corners: a box
    // outside but straddling two planes may still count as inside, never the other way round.
    bool Intersects(const Bounds& box) const {
        for (const Vector4& p : planes) {
            const float r = box.extents.x * std::fabs(p.x) + box.extents.y * std::fabs(p.y) + box.extents.z * std::fabs(p.z);
            if (p.x * box.center.x + p.y * box.center.y + p.z * box.center.z + p.w + r < 0.0f) return false;
        }
        return true;
    }
};

}  // namespace Engine
