/*
 * Pairs one mesh pointer with an ownership flag that decides whether GetMesh must clone: assigning
 * a shared mesh clears the flag, cloning or SetMesh sets it.
 */
#include "engine/Rendering/MeshFilter.h"

#include "engine/Objects/Mesh.h"

namespace Engine {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    _sharedMesh = std::move(mesh);
    _ownsMesh = false;
}

const std::shared_ptr<Mesh>& MeshFilter::GetMesh() {
    if (_sharedMesh && !_ownsMesh) {
        _sharedMesh = _sharedMesh->Clone();
        _ownsMesh = true;
    }
    return _sharedMesh;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    _sharedMesh = std::move(mesh);
    _ownsMesh = true;
}

}  // namespace Engine
