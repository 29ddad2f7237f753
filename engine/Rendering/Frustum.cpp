#include "engine/Rendering/Frustum.h"

namespace Engine {

Frustum Frustum::FromViewProjection(const Matrix4x4& m) {
    // A clip-space point is inside when -w <= x, y, z <= w; each inequality is a plane of rows.
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    Frustum f;
    // Near first, then the sides: what lies behind the camera or beside it (most of a scene) is
    // refused by the first or second plane tested.
    f.planes[0] = r3 + r2;  // near
    f.planes[1] = r3 + r0;  // left
    f.planes[2] = r3 - r0;  // right
    f.planes[3] = r3 - r1;  // top
    f.planes[4] = r3 + r1;  // bottom
    f.planes[5] = r3 - r2;  // far
    for (Vector4& p : f.planes) {
        const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (len > 0.0f) p = p / len;
    }
    return f;
}

}  // namespace Engine
