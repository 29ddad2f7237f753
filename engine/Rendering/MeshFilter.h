#pragma once

#include <memory>

#include "engine/Objects/Component.h"

namespace Engine {

class Mesh;

// Holds the mesh that the MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    // The mesh as assigned (possibly shared with other filters).
    const std::shared_ptr<Mesh>& SharedMesh() const { return _sharedMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

    // This filter's own mesh: the first call replaces a shared mesh with a private copy, so editing
    // it (damage) changes only this object. Null when no mesh is assigned.
    const std::shared_ptr<Mesh>& GetMesh();
    void SetMesh(std::shared_ptr<Mesh> mesh);

private:
    std::shared_ptr<Mesh> _sharedMesh;
    bool _ownsMesh = false;
};

}  // namespace Engine
