/*
 * Takes over a finished bake: sets, grid and matrix are replaced together, because a lookup
 * combines all three.
 */
#include "korvanta/CustomCulling/CullingArea.h"

#include "engine/Objects/Transform.h"

namespace Korvanta {

void CullingArea::SetBake(std::vector<VisibleSetHolder> holders, const Engine::Vector3Int& cells) {
    visibleSetHolders = std::move(holders);
    maxSize = cells;
    worldToLocalMatrix = GetTransform()->WorldToLocalMatrix();
}

}  // namespace Korvanta
