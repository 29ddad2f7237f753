/*
 * Applies the base scene's current cell to this scene's own renderers, finding the set by area
 * position and then by cell index.
 */
#include "korvanta/CustomCulling/SceneCullerAdditive.h"

namespace Korvanta {

void SceneCullerAdditive::Awake() {
    InitArrays();
    OnAdditiveCullerAdded.Invoke(this);
}

void SceneCullerAdditive::CullFrame(int indexOfCullingArea, int index) {
    // An area or cell without baked data here shows everything, so no earlier cell's hiding
    // lingers.
    if (indexOfCullingArea < 0 || indexOfCullingArea >= static_cast<int>(additiveDatas.size())) {
        ResetCulling();
        return;
    }
    const auto& holders = additiveDatas[static_cast<size_t>(indexOfCullingArea)].visibleSetHolders;
    if (index < 0 || index >= static_cast<int>(holders.size())) {
        ResetCulling();
        return;
    }
    ApplySet(holders[static_cast<size_t>(index)].visibleSetReverse);
}

}  // namespace Korvanta
