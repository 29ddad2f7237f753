/*
 * Switches renderers by comparing the wanted flag set with the applied one, so activeVisibleSet
 * must always match what was last forced.
 */
#include "korvanta/CustomCulling/SceneCullerBase.h"

#include "engine/Rendering/LODGroup.h"
#include "engine/Rendering/Renderer.h"

namespace Korvanta {

void SceneCullerBase::InitArrays() {
    allVisibleVisibleSet = std::make_shared<const std::vector<std::uint8_t>>(renderers.size(), std::uint8_t{0});
    activeVisibleSet = allVisibleVisibleSet;
}

void SceneCullerBase::ResetCulling() {
    // Only renderers flagged in the active set are touched; before InitArrays both sets are null
    // and nothing happens.
    if (activeVisibleSet && activeVisibleSet != allVisibleVisibleSet) {
        const std::vector<std::uint8_t>& active = *activeVisibleSet;
        const size_t n = std::min(active.size(), renderers.size());
        for (size_t i = 0; i < n; ++i)
            if (active[i])
                if (Engine::Renderer* r = renderers[i].Get()) r->forceRenderingOff = false;
    }
    activeVisibleSet = allVisibleVisibleSet;
}

void SceneCullerBase::ApplySet(const VisibleSet& set) {
    if (!set || !activeVisibleSet || set->size() != renderers.size() || activeVisibleSet->size() != renderers.size()) {
        ResetCulling();
        return;
    }
    // Compares pointers, so reapplying the same cell costs no loop.
    if (set == activeVisibleSet) return;
    const std::uint8_t* next = set->data();
    const std::uint8_t* now = activeVisibleSet->data();
    const size_t n = renderers.size();
    for (size_t i = 0; i < n; ++i) {
        // Going from {0,1,1} to {1,1,0} forces renderer 0 off, skips 1 and shows 2.
        if (next[i] == now[i]) continue;
        if (Engine::Renderer* r = renderers[i].Get()) r->forceRenderingOff = next[i] != 0;
    }
    activeVisibleSet = set;
}

}  // namespace Korvanta
