#pragma once

#include "engine/Objects/Ref.h"
#include "engine/Rendering/Renderer.h"

namespace Engine {

class MeshFilter;

// Draws the mesh of the MeshFilter on the same object with its materials (one per sub-mesh; with
// a single sub-mesh the first material).
class MeshRenderer : public Renderer {
public:
    // The mesh's local bounds carried into world space by the object's transform; an empty box at
    // the object's position when there is no mesh.
    Bounds WorldBounds() const override;

    // The filter on the same object (looked up once, again after it is destroyed).
    MeshFilter* Filter() const;

private:
    mutable Ref<MeshFilter> _filter;
};

}  // namespace Engine
