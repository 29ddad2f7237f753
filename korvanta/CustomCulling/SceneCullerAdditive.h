#pragma once

#include <vector>

#include "engine/Core/Event.h"
#include "korvanta/CustomCulling/CullingAreaData.h"
#include "korvanta/CustomCulling/SceneCullerBase.h"

namespace Korvanta {

// Precomputed visibility of an additively loaded scene's renderers, for the cells of the base
// scene's `SceneCuller`. It must be created after the base scene's scene culler, so that the
// camera's culler is awake to hear it announce itself.
class SceneCullerAdditive : public SceneCullerBase {
public:
    // Raised with the additive culler when it is created.
    static constinit inline Engine::Event<void(SceneCullerAdditive*)> OnAdditiveCullerAdded;

    // editor (baked): one per culling area of the scene culler, in the same order
    std::vector<CullingAreaData> additiveDatas;

    void Awake() override;

    // Forces off exactly the renderers that cell `index` of the scene culler's area
    // `indexOfCullingArea` hides.
    void CullFrame(int indexOfCullingArea, int index);
};

}  // namespace Korvanta
