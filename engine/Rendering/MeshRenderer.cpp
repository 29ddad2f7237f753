#include "engine/Rendering/MeshRenderer.h"

#include <algorithm>

#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Mesh.h"
#include "engine/Rendering/MeshFilter.h"

namespace Engine {

Bounds MeshRenderer::WorldBounds() const {
    const Transform* t = GetTransform();
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->SharedMesh()) return Bounds(t->Position(), Vector3());
    const Bounds& local = filter->SharedMesh()->GetBounds();
    const Vector3 c = local.center;
    const Vector3 e = local.extents;
    Bounds world(t->TransformPoint(c), Vector3());
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner(c.x + ((i & 1) ? e.x : -e.x), c.y + ((i & 2) ? e.y : -e.y), c.z + ((i & 4) ? e.z : -e.z));
        world.Encapsulate(t->TransformPoint(corner));
    }
    return world;
}

}  // namespace Engine
