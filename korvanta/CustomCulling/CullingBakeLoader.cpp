/*
 * Moves a bake asset into a base or additive scene culler in two phases: grids, set lengths and
 * object paths are checked first, and the bake is written to the culler only when all of them fit.
 * In both Load overloads a failed check ends in a local `fail`, which reports the fault, empties
 * the culler and answers false. The additive overload measures its sets against the areas of the
 * base scene's culler, so the base scene's bake has to be loaded before it.
 */
#include "korvanta/CustomCulling/CullingBakeLoader.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/LODGroup.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/Renderer.h"
#include "engine/Storage/Resources.h"
#include "korvanta/CustomCulling/CullingBakeSO.h"
#include "korvanta/CustomCulling/SceneCuller.h"
#include "korvanta/CustomCulling/SceneCullerAdditive.h"

namespace Korvanta {

namespace {

// Shared by both Load overloads. While it is off they answer false and leave the culler as it is,
// unlike a failed load, which empties it.
std::atomic<bool> g_enabled{true};

// The first thing about the bake that does not fit the scene, or nothing.
using Fault = std::optional<std::string>;

// Infinity is above zero too, so the comparison alone would let it through; NaN fails both tests.
bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }

// Flags belong to renderers by position, so each set needs exactly one per renderer. A null set is
// a fault even when there are no renderers, and is reported as 0 flags.
Fault CheckSets(const std::vector<VisibleSet>& sets, size_t rendererCount, const std::string& which) {
    for (const VisibleSet& set : sets)
        if (!set || set->size() != rendererCount)
            return which + " has a set of " + std::to_string(set ? set->size() : 0) + " flags for " +
                   std::to_string(rendererCount) + " renderers";
    return std::nullopt;
}

Fault CheckGrid(const CullingArea& area, const CullingBakeSO::Area& baked, const std::string& which) {
    if (!Positive(area.divisionSize.x) || !Positive(area.divisionSize.y))
        return which + " has a cell size that is not above zero";
    if (!Positive(area.Size.x) || !Positive(area.Size.y) || !Positive(area.Size.z))
        return which + " has a box size that is not above zero";
    const Engine::Vector3Int& cells = baked.maxSize;
    if (cells.x <= 0 || cells.y <= 0 || cells.z <= 0) return which + " has a grid without cells";
    const long long count = static_cast<long long>(cells.x) * cells.y * cells.z;
    if (count != static_cast<long long>(baked.visibleSets.size()))
        return which + " has " + std::to_string(baked.visibleSets.size()) + " sets for a grid of " +
               std::to_string(count) + " cells";
    // The last cell must reach the far faces of the box, or points near them find no cell.
    constexpr float kRounding = 1e-4f;
    // The z reach uses `divisionSize.x`, since x and z share one cell size. 6 cells of 2.5 m reach
    // 15 m: with the tolerance a box of 15.001 m passes (the limit is 15.0015) and one of 15.01 m
    // does not.
    const float reach[3] = {cells.x * area.divisionSize.x, cells.y * area.divisionSize.y, cells.z * area.divisionSize.x};
    const float size[3] = {area.Size.x, area.Size.y, area.Size.z};
    for (int i = 0; i < 3; ++i)
        if (size[i] > reach[i] * (1.0f + kRounding)) return which + "'s box is larger than its grid of cells";
    return std::nullopt;
}

// Fills `out` in the order of `paths`, which the flags of the sets rely on, and stops at the first
// path without a T. The component has to sit on the named object itself; children are not
// searched.
template <class T>
Fault Resolve(Engine::Scene scene, const std::vector<std::string>& paths, std::vector<T*>& out, const char* what) {
    out.clear();
    out.reserve(paths.size());
    for (const std::string& path : paths) {
        Engine::SceneObject* o = CullingBakeLoader::FindByPath(scene, path);
        T* found = o ? o->GetComponent<T>() : nullptr;
        if (!found) return std::string("the scene has no ") + what + " \"" + path + "\"";
        out.push_back(found);
    }
    return std::nullopt;
}

void Report(const std::string& assetName, const std::string& fault) {
    Engine::Log::Error("Culling data \"" + assetName + "\": " + fault + "; culling is off for this scene");
}

// Null covers both a file that did not load and one that loaded with a fault. Either way the error
// line is already written, so the callers add none.
CullingBakeSO* LoadAsset(const std::string& assetName) {
    // A missing or unreadable file has its error line from Resources.
    CullingBakeSO* bake = Engine::Resources::Load<CullingBakeSO>(assetName);
    if (bake && !bake->Fault().empty()) {
        Report(assetName, bake->Fault());
        return nullptr;
    }
    return bake;
}

// Copies only the shared pointers: the flags stay in one place, held by the asset and the culler's
// data together.
std::vector<CullingArea::VisibleSetHolder> Holders(const std::vector<VisibleSet>& sets) {
    std::vector<CullingArea::VisibleSetHolder> holders;
    holders.reserve(sets.size());
    for (const VisibleSet& set : sets) holders.push_back({set});
    return holders;
}

template <class T>
std::vector<Engine::Ref<T>> Refs(const std::vector<T*>& objects) {
    return std::vector<Engine::Ref<T>>(objects.begin(), objects.end());
}

// Takes away what the renderer draws with but keeps the component and its object. Nothing in the
// loader reverses this, so it is done only after the whole bake has been accepted.
void Strip(Engine::Renderer& r) {
    r.SetEnabled(false);
    r.forceRenderingOff = true;
    r.SetSharedMaterials({});
    if (auto* filter = r.GetComponent<Engine::MeshFilter>()) Engine::Destroy(filter);
}

// The lists are emptied before InitArrays runs, the same order as in Install, so that it works on
// the new lists.
void TurnOff(SceneCullerBase& culler) {
    culler.renderers.clear();
    culler.lodGroups.clear();
    culler.InitArrays();
}

// Every baked path is resolved before the culler changes, so a bake that names a missing object
// only turns the culler off.
struct Resolved {
    // Plain pointers, meant to last only for one Load call; Install turns those the culler keeps
    // into Refs.
    std::vector<Engine::Renderer*> renderers, stripped;
    std::vector<Engine::LODGroup*> groups;
};

Fault ResolveAll(Engine::Scene scene, const CullingBakeSO& bake, Resolved& out) {
    if (Fault f = Resolve(scene, bake.renderers, out.renderers, "renderer")) return f;
    if (Fault f = Resolve(scene, bake.strippedRenderers, out.stripped, "renderer")) return f;
    return Resolve(scene, bake.lodGroups, out.groups, "level-of-detail group");
}

// ResetCulling has to come first, while the culler still lists its old renderers: once the lists
// are replaced, it could no longer reach a renderer that an earlier cell had forced off.
void Install(SceneCullerBase& culler, const Resolved& resolved) {
    culler.ResetCulling();
    culler.renderers = Refs(resolved.renderers);
    culler.lodGroups = Refs(resolved.groups);
    culler.InitArrays();
    for (Engine::Renderer* r : resolved.stripped) Strip(*r);
}

}  // namespace

void CullingBakeLoader::SetEnabled(bool enabled) { g_enabled = enabled; }
bool CullingBakeLoader::Enabled() { return g_enabled; }

bool CullingBakeLoader::Load(const std::string& assetName, SceneCuller& culler) {
    if (!Enabled()) return false;
    CullingBakeSO* bake = LoadAsset(assetName);
    // An empty text means the fault is already reported. Clearing the areas leaves Culler no cell
    // to find, and TurnOff then drops the renderers and groups.
    const auto fail = [&](const std::string& fault) {
        if (!fault.empty()) Report(assetName, fault);
        culler.cullingAreas.clear();
        TurnOff(culler);
        return false;
    };
    if (!bake) return fail("");
    // Baked areas and scene areas are paired by index alone, so the counts must agree before the
    // loop reads both lists.
    if (bake->areas.size() != culler.cullingAreas.size())
        return fail("it has " + std::to_string(bake->areas.size()) + " areas for the scene's " +
                    std::to_string(culler.cullingAreas.size()));
    for (size_t i = 0; i < bake->areas.size(); ++i) {
        const CullingArea* area = culler.cullingAreas[i].Get();
        const std::string which = "area " + std::to_string(i);
        if (!area) return fail(which + " no longer exists");
        if (Fault f = CheckGrid(*area, bake->areas[i], which)) return fail(*f);
        if (Fault f = CheckSets(bake->areas[i].visibleSets, bake->renderers.size(), which)) return fail(*f);
    }
    Resolved resolved;
    if (Fault f = ResolveAll(culler.GetSceneObject()->GetScene(), *bake, resolved)) return fail(*f);

    // A pass of its own after all checks, so a fault in the last area cannot leave the earlier
    // ones with new sets. The areas were found to be non-null above.
    for (size_t i = 0; i < bake->areas.size(); ++i) {
        CullingArea& area = *culler.cullingAreas[i].Get();
        area.visibleSetHolders = Holders(bake->areas[i].visibleSets);
        area.maxSize = bake->areas[i].maxSize;
        area.worldToLocalMatrix = bake->areas[i].worldToLocalMatrix;
    }
    Install(culler, resolved);
    return true;
}

bool CullingBakeLoader::Load(const std::string& assetName, SceneCullerAdditive& culler) {
    if (!Enabled()) return false;
    CullingBakeSO* bake = LoadAsset(assetName);
    const auto fail = [&](const std::string& fault) {
        if (!fault.empty()) Report(assetName, fault);
        culler.additiveDatas.clear();
        TurnOff(culler);
        return false;
    };
    if (!bake) return fail("");
    // A base bake that failed to load has cleared its areas, so an additive bake with areas then
    // fails the count check below.
    const SceneCuller* base = SceneCuller::Instance();
    if (!base) return fail("there is no scene culler of a base scene to follow");
    if (bake->areas.size() != base->cullingAreas.size())
        return fail("it has sets for " + std::to_string(bake->areas.size()) + " areas, the base scene has " +
                    std::to_string(base->cullingAreas.size()));
    for (size_t i = 0; i < bake->areas.size(); ++i) {
        const CullingArea* area = base->cullingAreas[i].Get();
        const std::string which = "area " + std::to_string(i);
        if (!area) return fail(which + " of the base scene no longer exists");
        // The base area's own sets give the cell count here, not this bake's grid: Culler passes
        // one cell index to both cullers, so it must be in range for both.
        if (bake->areas[i].visibleSets.size() != area->visibleSetHolders.size())
            return fail(which + " has " + std::to_string(bake->areas[i].visibleSets.size()) +
                        " sets for the base scene's " + std::to_string(area->visibleSetHolders.size()) + " cells");
        // The lengths are counted against this bake's own renderers, not those of the base scene.
        if (Fault f = CheckSets(bake->areas[i].visibleSets, bake->renderers.size(), which)) return fail(*f);
    }
    Resolved resolved;
    if (Fault f = ResolveAll(culler.GetSceneObject()->GetScene(), *bake, resolved)) return fail(*f);

    culler.additiveDatas.clear();
    for (const CullingBakeSO::Area& area : bake->areas) culler.additiveDatas.push_back({Holders(area.visibleSets)});
    Install(culler, resolved);
    return true;
}

// Walks up from the object and puts each parent's name in front: "Crate 3" becomes "Props/Crate
// 3".
std::string CullingBakeLoader::PathOf(const Engine::SceneObject& object) {
    std::string path = object.GetName();
    for (const Engine::SceneObject* o = object.ParentObject(); o; o = o->ParentObject()) path = o->GetName() + "/" + path;
    return path;
}

Engine::SceneObject* CullingBakeLoader::FindByPath(Engine::Scene scene, std::string_view path) {
    const size_t slash = path.find('/');
    // Without a slash the whole path is the root's name. "Props/Crate 3" has its slash at 5, which
    // gives the root "Props" and leaves "Crate 3" to look for below it.
    const std::string_view rootName = path.substr(0, slash);
    for (Engine::SceneObject* root : scene.GetRootGameObjects()) {
        if (root->GetName() != rootName) continue;
        if (slash == std::string_view::npos) return root;
        Engine::Transform* t = root->GetTransform()->Find(path.substr(slash + 1));
        // The first root of that name decides: if the rest of the path is not below it, the answer
        // is null and later roots of the same name are not tried.
        return t ? t->GetSceneObject() : nullptr;
    }
    return nullptr;
}

}  // namespace Korvanta
