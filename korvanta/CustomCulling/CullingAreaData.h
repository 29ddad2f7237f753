#pragma once

#include <vector>

#include "korvanta/CustomCulling/CullingArea.h"

namespace Korvanta {

// An additive scene's sets for one culling area of the base scene: the same cells in the same
// layout, with flags for the additive scene's own renderers.
struct CullingAreaData {
    std::vector<CullingArea::VisibleSetHolder> visibleSetHolders;
};

}  // namespace Korvanta
