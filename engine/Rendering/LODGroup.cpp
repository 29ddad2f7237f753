/*
 * Flattens the levels into one list, rebuilt on every call; a renderer listed in two levels
 * appears twice.
 */
#include "engine/Rendering/LODGroup.h"

#include "engine/Rendering/Renderer.h"

namespace Engine {

std::vector<Renderer*> LODGroup::AllRenderers() const {
    std::vector<Renderer*> out;
    for (const LOD& lod : lods)
        for (const Ref<Renderer>& r : lod.renderers)
            if (Renderer* live = r.Get()) out.push_back(live);
    return out;
}

}  // namespace Engine
