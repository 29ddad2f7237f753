#include "engine/Rendering/MeshRenderer.h"

#include <cmath>

#include "engine/Objects/Mesh.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/MeshFilter.h"

namespace Engine {

MeshFilter* MeshRenderer::Filter() const {
    MeshFilter* f = _filter.Get();
    if (!f) {
        f = GetComponent<MeshFilter>();
        _filter = f;
    }
    return f;
}

Bounds MeshRenderer::WorldBounds() const {
    const Transform* t = GetTransform();
    MeshFilter* filter = Filter();
    if (!filter || !filter->SharedMesh()) return Bounds(t->Position(), Vector3());
    const Bounds& local = filter->SharedMesh()->GetBounds();
    // The box around the eight transformed corners: the centre moves with the matrix, each world
    // extent sums the local extents through the absolute rotation-and-scale part.
    const Matrix4x4& m = t->LocalToWorldMatrix();
    const Vector3& e = local.extents;
    Bounds world;
    world.center = m.MultiplyPoint3x4(local.center);
    world.extents = {std::fabs(m(0, 0)) * e.x + std::fabs(m(0, 1)) * e.y + std::fabs(m(0, 2)) * e.z,
                     std::fabs(m(1, 0)) * e.x + std::fabs(m(1, 1)) * e.y + std::fabs(m(1, 2)) * e.z,
                     std::fabs(m(2, 0)) * e.x + std::fabs(m(2, 1)) * e.y + std::fabs(m(2, 2)) * e.z};
    return world;
}

}  // namespace Engine
