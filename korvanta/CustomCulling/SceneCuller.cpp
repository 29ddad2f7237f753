/*
 * Applies precomputed visibility to the scene's renderers and compacts that data for the bake.
 * CullFrame turns an area and a cell index into a flag set and hands it to ApplySet, which
 * switches the renderers. Flag i of a set belongs to entry i of the renderer list, so Optimize
 * rewrites the list and the sets together. InitArrays must have run for the current list before a
 * set can be applied, hence the calls in Awake and at the end of Optimize.
 */
#include "korvanta/CustomCulling/SceneCuller.h"

#include <algorithm>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/Renderer.h"

namespace Korvanta {

// The arrays are built before the event goes out, so a listener can already apply a cell.
void SceneCuller::Awake() {
    InitArrays();
    _instance = this;
    OnSceneCullerReady.Invoke(this);
}

void SceneCuller::OnDestroy() {
    OnSceneCullerDestroy.Invoke(this);
    _instance = nullptr;
}

void SceneCuller::CullFrame(CullingArea& cullingArea, int index) {
    const auto& holders = cullingArea.visibleSetHolders;
    // An index outside the area's cells, such as -1, shows everything instead of keeping the last
    // cell's set.
    if (index < 0 || index >= static_cast<int>(holders.size())) {
        ResetCulling();
        return;
    }
    ApplySet(holders[static_cast<size_t>(index)].visibleSetReverse);
}

void SceneCuller::Optimize(const std::vector<Engine::Ref<CullingArea>>& requiredCullingAreas) {
    // Renderers left out of the lists must render from now on, so nothing stays forced off from a
    // cell applied before the compaction.
    ResetCulling();

    const size_t n = renderers.size();
    // Every required set is checked before any list or area changes, so a mismatch leaves the bake
    // data as it was.
    for (const auto& ref : requiredCullingAreas) {
        const CullingArea* area = ref.Get();
        if (!area) continue;
        for (const auto& holder : area->visibleSetHolders) {
            if (holder.visibleSetReverse && holder.visibleSetReverse->size() == n) continue;
            // Sets of another length would read as "seen nowhere" and strip renderers that show.
            Engine::Log::Error("SceneCuller on '" + GetSceneObject()->GetName() + "': area '" +
                               area->GetSceneObject()->GetName() + "' has a set that does not match the " +
                               std::to_string(n) + " renderers; nothing optimized");
            return;
        }
    }
    // With cell flags {0,1,1} and {0,0,1}, renderer 0 is only seen, renderer 1 is both seen and
    // culled, and renderer 2 is only culled. So 0 leaves the list but goes on rendering, 1 is
    // kept, and 2 is stripped.
    std::vector<bool> seen(n, false), culled(n, false);
    for (const auto& ref : requiredCullingAreas) {
        const CullingArea* area = ref.Get();
        if (!area) continue;
        for (const auto& holder : area->visibleSetHolders) {
            if (!holder.visibleSetReverse || holder.visibleSetReverse->size() != n) continue;
            const auto& flags = *holder.visibleSetReverse;
            for (size_t i = 0; i < n; ++i) {
                if (flags[i]) culled[i] = true;
                else seen[i] = true;
            }
        }
    }

    std::vector<size_t> kept;
    for (size_t i = 0; i < n; ++i)
        if (seen[i] && culled[i]) kept.push_back(i);
    // Only areas in this list get compacted sets, so the required areas must be among them.
    for (const auto& ref : cullingAreas) {
        CullingArea* area = ref.Get();
        if (!area) continue;
        std::vector<CullingArea::VisibleSetHolder> holders;
        holders.reserve(area->visibleSetHolders.size());
        for (const auto& holder : area->visibleSetHolders) {
            auto flags = std::make_shared<std::vector<std::uint8_t>>();
            flags->reserve(kept.size());
            const bool fits = holder.visibleSetReverse && holder.visibleSetReverse->size() == n;
            // Copies each flag from its old index to its place in the shorter list; in the example
            // above the sets become {1} and {0}. A set that does not fit turns into all zeros,
            // which hides nothing.
            for (size_t i : kept) flags->push_back(fits ? (*holder.visibleSetReverse)[i] : std::uint8_t{0});
            holders.push_back({std::move(flags)});
        }
        area->SetBake(std::move(holders), area->maxSize);
    }

    std::vector<Engine::Ref<Engine::Renderer>> keptRenderers;
    keptRenderers.reserve(kept.size());
    for (size_t i : kept) keptRenderers.push_back(renderers[i]);
    for (size_t i = 0; i < n; ++i) {
        if (seen[i]) continue;
        Engine::Renderer* r = renderers[i].Get();
        if (!r) continue;
        r->SetEnabled(false);
        r->forceRenderingOff = true;
        r->SetSharedMaterials({});
        if (auto* filter = r->GetComponent<Engine::MeshFilter>()) Engine::Destroy(filter);
    }
    // Replaced only now because the stripping loop still looks renderers up by their old indices.
    renderers = std::move(keptRenderers);

    for (const auto& ref : cullingAreas) {
        CullingArea* area = ref.Get();
        if (!area) continue;
        const bool required = std::any_of(requiredCullingAreas.begin(), requiredCullingAreas.end(),
                                          [&](const Engine::Ref<CullingArea>& r) { return r.Get() == area; });
        if (required) continue;
        // An area sharing the culler's object goes alone; the culler stays.
        if (area->GetSceneObject() == GetSceneObject()) Engine::Destroy(area);
        else Engine::Destroy(area->GetSceneObject());
    }
    cullingAreas = requiredCullingAreas;
    // The all-visible set still has the old length, and ApplySet would refuse the compacted sets
    // until it is rebuilt.
    InitArrays();
    ResetCulling();
    // The garbage collection the bake asks for here has no counterpart: the dropped sets are freed
    // as their last holder lets go.
}

}  // namespace Korvanta
