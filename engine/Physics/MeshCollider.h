#pragma once

#include <memory>

#include "engine/Physics/Collider.h"

namespace Engine {

class Mesh;

// Collides with a mesh's triangles. A collider on a moving body must be convex (its convex hull is
// used); a static one may be concave (the triangles themselves). Assigning a mesh, even the same one
// after editing its vertices, rebuilds the shape; edits alone are not picked up until then.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    const std::shared_ptr<Mesh>& SharedMesh() const { return _sharedMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

    // A concave mesh on a dynamic body is used as its convex hull regardless (with a warning once).
    bool Convex() const { return _convex; }
    void SetConvex(bool convex);

private:
    std::shared_ptr<Mesh> _sharedMesh;
    bool _convex = false;
};

}  // namespace Engine
