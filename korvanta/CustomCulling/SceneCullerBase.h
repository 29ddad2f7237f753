#pragma once

#include <vector>

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "korvanta/CustomCulling/CullingArea.h"

namespace Engine {
class LODGroup;
class Renderer;
}

namespace Korvanta {

// What the scene culler and the additive cullers share: a list of renderers and the set of them
// that is forced off now. Switching to another cell's set touches only the renderers whose flag
// changes, and holds the new set by reference.
class SceneCullerBase : public Engine::Component {
public:
    // editor (baked)
    std::vector<Engine::Ref<Engine::Renderer>> renderers;
    std::vector<Engine::Ref<Engine::LODGroup>> lodGroups;  // carried with the bake; nothing reads them in the game

    // run time: all 0, one flag per renderer; and the set applied now (1 = forced off now)
    VisibleSet allVisibleVisibleSet;
    VisibleSet activeVisibleSet;

    const std::vector<Engine::Ref<Engine::Renderer>>& Renderers() const { return renderers; }
    const std::vector<Engine::Ref<Engine::LODGroup>>& LODGroups() const { return lodGroups; }

    // One all-0 set for the renderers, which becomes the applied one.
    void InitArrays();
    // Every renderer forced off now renders again.
    void ResetCulling();

protected:
    // Applies a cell's set. A set that does not fit the renderers (content not checked at load)
    // shows everything rather than indexing past it.
    void ApplySet(const VisibleSet& set);
};

}  // namespace Korvanta
