/*
 * Casts rays through a scene to find which renderers can be seen from each cell of its culling
 * areas, and turns the answer into bake data. Judge adds temporary colliders, tests sample points
 * of the cells against sample points of the renderers and fills CullingVerdicts; Combine merges
 * two such results; Apply hands one to the scene culler and copies out what that keeps. Bake runs
 * Judge, then Apply. Flags are stored by area, cell and renderer, 1 for hidden, and a renderer's
 * index is the same in the names, the bounds and the flags.
 */
#include "tools/CullingBake/CullingBaker.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "engine/Core/Bounds.h"
#include "engine/Core/RandomStream.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/LODGroup.h"
#include "engine/Rendering/Light.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "korvanta/CustomCulling/CullingBakeLoader.h"
#include "korvanta/CustomCulling/CullingBakeSO.h"
#include "korvanta/CustomCulling/SceneCuller.h"

namespace Tools {

namespace {

using Engine::Vector3;

// The scene's renderers that can be culled: drawn meshes on objects no body moves, not drawn with
// an excluded shader.
std::vector<Engine::MeshRenderer*> Candidates(Engine::Scene scene, const std::vector<std::string>& excluded) {
    std::vector<Engine::MeshRenderer*> out;
    for (Engine::SceneObject* root : scene.GetRootGameObjects()) {
        for (Engine::MeshRenderer* r : root->GetComponentsInChildren<Engine::MeshRenderer>()) {
            if (!r->Enabled() || r->GetComponentInParent<Engine::Rigidbody>(true)) continue;
            bool skip = false;
            for (const auto& m : r->SharedMaterials())
                if (m && std::find(excluded.begin(), excluded.end(), m->shader) != excluded.end()) skip = true;
            if (!skip) out.push_back(r);
        }
    }
    return out;
}

// What is drawn opaque hides what is behind it, collider or not: while the bake runs, each such
// renderer's mesh gets a collider of its triangles.
std::vector<Engine::MeshCollider*> MeshOccluders() {
    // The colliders stay in the scene until destroyed, so Judge has to remove the returned list on
    // each way out.
    std::vector<Engine::MeshCollider*> added;
    for (Engine::MeshRenderer* r : Engine::FindObjectsOfType<Engine::MeshRenderer>()) {
        if (!r->Enabled() || r->GetComponentInParent<Engine::Rigidbody>(true)) continue;
        const Engine::MeshFilter* filter = r->Filter();
        const auto material = r->SharedMaterial();
        // What can be seen through must not block rays: at alpha 0.5 the mesh gets no collider. A
        // renderer with no material counts as opaque.
        if (!filter || !filter->SharedMesh() || (material && (material->transparent || material->color.a < 0.999f))) continue;
        auto* c = r->GetSceneObject()->AddComponent<Engine::MeshCollider>();
        c->SetSharedMesh(filter->SharedMesh());
        added.push_back(c);
    }
    return added;
}

std::vector<Engine::LODGroup*> LodGroups(Engine::Scene scene) {
    std::vector<Engine::LODGroup*> out;
    for (Engine::SceneObject* root : scene.GetRootGameObjects())
        for (Engine::LODGroup* g : root->GetComponentsInChildren<Engine::LODGroup>()) out.push_back(g);
    return out;
}

Engine::Vector3Int Grid(const Korvanta::CullingArea& area) {
    // Rounds up, so 25 over 10 gives 3 cells, the last one 5 wide. The 1e-4 keeps rounding noise
    // such as 2.00001 from adding a cell, and a tiny area still gets one. The divisor has to be
    // above zero, which Judge checks first.
    const auto cells = [](float size, float division) { return std::max(1, static_cast<int>(std::ceil(size / division - 1e-4f))); };
    return {cells(area.Size.x, area.DivisionSizeXZ()), cells(area.Size.y, area.DivisionSizeY()),
            cells(area.Size.z, area.DivisionSizeXZ())};
}

// Asks with a 2 cm sphere, so a point just off a surface is rejected too. Colliders on a rigidbody
// do not count, as they can move away.
bool InsideSolid(const Vector3& p) {
    for (Engine::Collider* c : Engine::Physics::OverlapSphere(p, 0.02f, Engine::Physics::kAllLayers,
                                                             Engine::QueryTriggerInteraction::Ignore))
        if (!c->AttachedRigidbody()) return true;
    return false;
}

// Whether the collider is part of what the renderer draws: on its object, below it or above it.
bool PartOf(const Engine::Collider& collider, const Engine::SceneObject& drawn) {
    const Engine::Transform* c = collider.GetTransform();
    const Engine::Transform* d = drawn.GetTransform();
    // Both directions matter: a collider on a parent may stand for several meshes below it, and a
    // mesh may have its colliders on children. Two siblings are not part of each other.
    return c->IsChildOf(*d) || d->IsChildOf(*c);
}

// Draws sample points using the options and the random stream it refers to, which must outlive it.
// Points and Targets share the stream, so a repeatable result needs the same seed and the same
// order of calls.
class CellSampler {
public:
    CellSampler(const CullingBakeOptions& options, Engine::RandomStream& random) : _options(options), _random(random) {}

    // Points of cell (cx, cy, cz) in world space where a camera could be; and the cell's world box.
    std::vector<Vector3> Points(const Korvanta::CullingArea& area, const Engine::Vector3Int& cell,
                                Engine::Bounds& box) const {
        const Vector3 lo{cell.x * area.DivisionSizeXZ(), cell.y * area.DivisionSizeY(), cell.z * area.DivisionSizeXZ()};
        const Vector3 hi{std::min(lo.x + area.DivisionSizeXZ(), area.Size.x), std::min(lo.y + area.DivisionSizeY(), area.Size.y),
                         std::min(lo.z + area.DivisionSizeXZ(), area.Size.z)};
        const Engine::Matrix4x4& toWorld = area.GetTransform()->LocalToWorldMatrix();
        const auto world = [&](float tx, float ty, float tz) {
            return toWorld.MultiplyPoint3x4({lo.x + (hi.x - lo.x) * tx, lo.y + (hi.y - lo.y) * ty, lo.z + (hi.z - lo.z) * tz});
        };
        // Starts as a point and grows over the eight corners, so that a rotated area is enclosed
        // too. The bits of i pick the side on x, y and z: 5 is high x, low y, high z.
        box = Engine::Bounds(world(0, 0, 0), Vector3::zero());
        for (int i = 0; i < 8; ++i) box.Encapsulate(world(i & 1 ? 1.0f : 0.0f, i & 2 ? 1.0f : 0.0f, i & 4 ? 1.0f : 0.0f));

        std::vector<Vector3> points;
        const int k = std::max(1, _options.samplesPerAxis);
        // Spreads the samples from 0.02 to 0.98, just off the cell's faces: 3 per axis gives 0.02,
        // 0.5 and 0.98. One per axis takes the middle, which also avoids dividing by k - 1 = 0.
        const auto along = [k](int i) { return k == 1 ? 0.5f : 0.02f + 0.96f * static_cast<float>(i) / static_cast<float>(k - 1); };
        for (int z = 0; z < k; ++z)
            for (int y = 0; y < k; ++y)
                for (int x = 0; x < k; ++x) points.push_back(world(along(x), along(y), along(z)));
        for (int i = 0; i < _options.randomCellSamples; ++i)
            points.push_back(world(_random.Value(), _random.Value(), _random.Value()));
        points.erase(std::remove_if(points.begin(), points.end(), InsideSolid), points.end());
        return points;
    }

    // Corners (drawn in a little), face centres, the centre and random points of the bounds.
    std::vector<Vector3> Targets(const Engine::Bounds& b) const {
        // Gives 1 + 8 + 6 = 15 fixed points before the random ones, kept to 95 % of the extents so
        // that rays aim inside the box.
        std::vector<Vector3> points{b.center};
        const Vector3 e = b.extents * 0.95f;
        for (int i = 0; i < 8; ++i) points.push_back(b.center + Vector3(i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z));
        for (int axis = 0; axis < 3; ++axis)
            for (float side : {-1.0f, 1.0f}) {
                Vector3 p = b.center;
                p[axis] += side * e[axis];
                points.push_back(p);
            }
        for (int i = 0; i < _options.randomTargetSamples; ++i)
            points.push_back(b.center + Vector3(_random.Range(-e.x, e.x), _random.Range(-e.y, e.y), _random.Range(-e.z, e.z)));
        return points;
    }

private:
    const CullingBakeOptions& _options;
    Engine::RandomStream& _random;
};

// Whether a ray from `from` reaches `to` in the renderer, unblocked by the static world.
bool Reaches(const Vector3& from, const Vector3& to, const Engine::SceneObject& drawn, long long& rays) {
    const Vector3 d = to - from;
    const float length = d.Magnitude();
    if (length < 1e-4f) return true;
    ++rays;
    // Relies on the hits coming nearest first, as the first static one decides: the renderer's own
    // collider means reached, another one means blocked.
    for (const Engine::RaycastHit& hit : Engine::Physics::RaycastAll(from, d, length, Engine::Physics::kAllLayers,
                                                                     Engine::QueryTriggerInteraction::Ignore)) {
        const Engine::Collider* c = hit.GetCollider();
        if (!c || c->AttachedRigidbody()) continue;
        if (PartOf(*c, drawn)) return true;
        // A surface within 1 mm of the target does not block it, so a point lying on another
        // surface can still be reached.
        if (hit.distance < length - 1e-3f) return false;
    }
    return true;
}

// Where a renderer's shadow can land: the box on the ground under it (the first static surface
// below its middle) from under it to where the sun carries its top down to that ground. A hidden
// renderer takes its shadow with it, so one whose shadow ground can be seen counts as seen.
Engine::Bounds ShadowFootprint(const Engine::Bounds& b, const Vector3& sunward, const Engine::SceneObject& drawn) {
    float ground = b.Min().y;
    const Vector3 below{b.center.x, b.Min().y - 0.01f, b.center.z};
    for (const Engine::RaycastHit& hit : Engine::Physics::RaycastAll(below, Vector3::down(), 100.0f, Engine::Physics::kAllLayers,
                                                                     Engine::QueryTriggerInteraction::Ignore)) {
        const Engine::Collider* c = hit.GetCollider();
        if (!c || c->AttachedRigidbody() || PartOf(*c, drawn)) continue;
        ground = hit.point.y;
        break;
    }
    // Judge passes the light's Forward, the way the light travels, so d.y is below zero for a sun
    // overhead.
    const Vector3 d = sunward.Normalized();
    // Path of the light from the top of the box to the ground. For direction (0, -1, -2)
    // normalised and a top 6.5 above ground, that is 6.5 / 0.447, about 14.5, and the shift is 13
    // in -z. The 0.05 floor keeps a sun near the horizon from giving an endless shadow.
    const float drop = (b.Max().y - ground) / std::max(0.05f, -d.y);
    const Vector3 shift{d.x * drop, 0.0f, d.z * drop};
    // The box floats 2 to 6 cm over the ground, so rays to its points are not stopped by the
    // ground itself.
    const Vector3 lo{b.Min().x, ground + 0.02f, b.Min().z};
    const Vector3 hi{b.Max().x, ground + 0.06f, b.Max().z};
    Engine::Bounds footprint = Engine::Bounds::FromMinMax(lo, hi);
    footprint.Encapsulate(lo + shift);
    footprint.Encapsulate(hi + shift);
    return footprint;
}

// Compares the gap on each axis alone, so boxes set apart diagonally can count as near though
// their true distance is larger.
bool Near(const Engine::Bounds& a, const Engine::Bounds& b, float distance) {
    const Vector3 amin = a.Min(), amax = a.Max(), bmin = b.Min(), bmax = b.Max();
    for (int i = 0; i < 3; ++i)
        if (amin[i] > bmax[i] + distance || bmin[i] > amax[i] + distance) return false;
    return true;
}

}  // namespace

// Leaves hidden what both judgements hid: 1 & 0 is 0, so one sighting is enough to show a
// renderer, and the order of merging makes no difference to the flags. The checks come first, so a
// refused merge leaves this object as it was.
bool CullingVerdicts::Combine(const CullingVerdicts& other, std::string& error) {
    if (other.renderers != renderers || other.grids != grids || other.hidden.size() != hidden.size()) {
        error = "two judgements of the scene do not share its renderers and cells";
        return false;
    }
    for (size_t a = 0; a < hidden.size(); ++a)
        for (size_t c = 0; c < hidden[a].size(); ++c)
            for (size_t r = 0; r < hidden[a][c].size(); ++r) hidden[a][c][r] &= other.hidden[a][c][r];
    return true;
}

// Fills out with one flag per area, cell and candidate. hiddenSoFar, an earlier result for the
// same scene, limits the work to what that one hid. It must not point at out, which is emptied
// before hiddenSoFar is read. On false, out may be partly filled.
bool CullingBaker::Judge(Korvanta::SceneCuller& culler, CullingVerdicts& out, std::string& error,
                         const CullingVerdicts* hiddenSoFar) {
    using Korvanta::CullingArea;
    if (culler.cullingAreas.empty()) {
        error = "the scene culler has no culling areas";
        return false;
    }
    const Engine::Scene scene = culler.GetSceneObject()->GetScene();
    culler.ResetCulling();
    const std::vector<Engine::MeshRenderer*> candidates = Candidates(scene, _options.excludedShaders);
    const std::vector<Engine::LODGroup*> groups = LodGroups(scene);
    // Paths that lead back to the same objects, or the scene's data could not name them.
    out = CullingVerdicts();
    const auto pathTo = [&](const Engine::Component& c, std::vector<std::string>& list) {
        const std::string path = Korvanta::CullingBakeLoader::PathOf(*c.GetSceneObject());
        // Looks the path up again: if two objects are both Props/Twin, the path leads to one of
        // them and the other fails here. This happens before the occluders are added, so these
        // early returns have no colliders to remove.
        if (Korvanta::CullingBakeLoader::FindByPath(scene, path) != c.GetSceneObject()) {
            error = "\"" + path + "\" names more than one object; give them names of their own";
            return false;
        }
        list.push_back(path);
        return true;
    };
    for (Engine::MeshRenderer* r : candidates)
        if (!pathTo(*r, out.renderers)) return false;
    for (Engine::LODGroup* g : groups)
        if (!pathTo(*g, out.lodGroups)) return false;

    if (hiddenSoFar && (hiddenSoFar->renderers != out.renderers || hiddenSoFar->grids.size() != culler.cullingAreas.size())) {
        error = "two judgements of the scene do not share its renderers and cells";
        return false;
    }
    const std::vector<Engine::MeshCollider*> occluders = MeshOccluders();
    Engine::Physics::SyncTransforms();
    std::unordered_map<const Engine::Renderer*, size_t> indexOf;
    for (size_t i = 0; i < candidates.size(); ++i) indexOf[candidates[i]] = i;
    Engine::RandomStream random(static_cast<int>(_options.seed));
    CellSampler sampler(_options, random);
    std::vector<Engine::Bounds> bounds;
    for (Engine::MeshRenderer* r : candidates) bounds.push_back(r->WorldBounds());
    const Engine::Light* sun = Engine::Light::Sun();
    // Needs a sun that shines downwards; light that runs level or upwards would not carry a shadow
    // to the ground.
    const bool shadows = sun && sun->shadows && sun->GetTransform()->Forward().y < 0.0f;

    for (const auto& ref : culler.cullingAreas) {
        CullingArea* area = ref.Get();
        // Written as !(x > 0) so that NaN is refused along with zero and negative sizes; Grid
        // divides by the cell sizes.
        if (!area || !(area->DivisionSizeXZ() > 0.0f) || !(area->DivisionSizeY() > 0.0f) || !(area->Size.x > 0.0f) ||
            !(area->Size.y > 0.0f) || !(area->Size.z > 0.0f)) {
            error = "a culling area has no cells (a size or cell size that is not above zero)";
            for (Engine::MeshCollider* c : occluders) Engine::Destroy(c);
            return false;
        }
        const Engine::Vector3Int grid = Grid(*area);
        const size_t areaIndex = out.grids.size();
        // A camera anywhere in the cell may be a cell's width nearer than the nearest sample: what
        // lies that much beyond the view distance still gets its rays.
        const float diagonal = Vector3(area->DivisionSizeXZ(), area->DivisionSizeY(), area->DivisionSizeXZ()).Magnitude();
        const float sight = _options.viewDistance + diagonal;
        const float far2 = sight * sight;
        if (hiddenSoFar && hiddenSoFar->grids[areaIndex] != grid) {
            error = "two judgements of the scene do not share its renderers and cells";
            for (Engine::MeshCollider* c : occluders) Engine::Destroy(c);
            return false;
        }
        out.grids.push_back(grid);
        auto& cells = out.hidden.emplace_back(static_cast<size_t>(grid.x) * grid.y * grid.z);
        for (int cz = 0; cz < grid.z; ++cz)
            for (int cy = 0; cy < grid.y; ++cy)
                for (int cx = 0; cx < grid.x; ++cx) {
                    Engine::Bounds box;
                    const std::vector<Vector3> eyes = sampler.Points(*area, {cx, cy, cz}, box);
                    // Takes the index from CullingArea, so the cells lie in its order whatever the
                    // order of these loops.
                    const size_t cell = static_cast<size_t>(CullingArea::VisibleSetHolder::GetIndex(cx, cy, cz, grid.x, grid.y));
                    const std::vector<std::uint8_t>* before = hiddenSoFar ? &hiddenSoFar->hidden[areaIndex][cell] : nullptr;
                    // Starts as seen, so the two skips below leave a renderer visible.
                    std::vector<std::uint8_t> flags(candidates.size(), 0);
                    for (size_t i = 0; i < candidates.size(); ++i) {
                        // A cell inside solid ground holds no camera: hiding nothing there is safe.
                        if (eyes.empty() || Near(box, bounds[i], _options.nearDistance)) continue;
                        if (before && !(*before)[i]) continue;
                        std::vector<Vector3> targets = sampler.Targets(bounds[i]);
                        if (shadows && candidates[i]->castShadows) {
                            const auto ground = sampler.Targets(
                                ShadowFootprint(bounds[i], sun->GetTransform()->Forward(), *candidates[i]->GetSceneObject()));
                            targets.insert(targets.end(), ground.begin(), ground.end());
                        }
                        // From each eye also the bounds' nearest point: at the edge of sight it may be all
                        // there is to see.
                        const Vector3 inLo = bounds[i].Min() + bounds[i].extents * 0.05f;
                        const Vector3 inHi = bounds[i].Max() - bounds[i].extents * 0.05f;
                        const Engine::SceneObject& drawn = *candidates[i]->GetSceneObject();
                        const auto sees = [&](const Vector3& eye, const Vector3& target) {
                            return (target - eye).SqrMagnitude() <= far2 && Reaches(eye, target, drawn, _rays);
                        };
                        bool seen = false;
                        for (const Vector3& eye : eyes)
                            if (sees(eye, Vector3::Min(Vector3::Max(eye, inLo), inHi))) {
                                seen = true;
                                break;
                            }
                        // Stops at the first sighting, so hidden renderers cost the most: 27 eyes,
                        // 15 targets and no shadow come to at most 27 + 27 × 15 = 432 rays in one
                        // cell.
                        for (size_t t = 0; t < targets.size() && !seen; ++t)
                            for (const Vector3& eye : eyes)
                                if (sees(eye, targets[t])) {
                                    seen = true;
                                    break;
                                }
                        flags[i] = seen ? 0 : 1;
                    }
                    // A level-of-detail group shows as one thing: seen when any of its renderers is.
                    for (Engine::LODGroup* g : groups) {
                        // Has to wait until the cell's flags are all set. If the low level is seen
                        // and the high one hidden, both end as 0, so that the group does not
                        // vanish when it changes level. Renderers that are not candidates have no
                        // index and are left out.
                        bool anySeen = false;
                        for (Engine::Renderer* r : g->AllRenderers())
                            if (auto it = indexOf.find(r); it != indexOf.end() && !flags[it->second]) anySeen = true;
                        if (!anySeen) continue;
                        for (Engine::Renderer* r : g->AllRenderers())
                            if (auto it = indexOf.find(r); it != indexOf.end()) flags[it->second] = 0;
                    }
                    cells[cell] = std::move(flags);
                }
    }
    for (Engine::MeshCollider* c : occluders) Engine::Destroy(c);
    return true;
}

// Looks the renderers up by path, so verdicts hold names and no pointers into the scene. It fails
// before touching the culler if the number of areas or a renderer's path does not fit. Past those
// checks the culler itself is changed as well as out.
bool CullingBaker::Apply(Korvanta::SceneCuller& culler, const CullingVerdicts& verdicts, Korvanta::CullingBakeSO& out,
                         std::string& error) {
    using Korvanta::CullingArea;
    const Engine::Scene scene = culler.GetSceneObject()->GetScene();
    if (verdicts.grids.size() != culler.cullingAreas.size()) {
        error = "the judgement has cells for another number of areas";
        return false;
    }
    std::vector<Engine::Renderer*> renderers;
    for (const std::string& path : verdicts.renderers) {
        Engine::SceneObject* o = Korvanta::CullingBakeLoader::FindByPath(scene, path);
        Engine::Renderer* r = o ? o->GetComponent<Engine::Renderer>() : nullptr;
        if (!r) {
            error = "the scene has no renderer \"" + path + "\"";
            return false;
        }
        renderers.push_back(r);
    }
    std::vector<bool> seenAnywhere(renderers.size(), false);
    for (size_t a = 0; a < culler.cullingAreas.size(); ++a) {
        std::vector<CullingArea::VisibleSetHolder> holders;
        for (const auto& flags : verdicts.hidden[a]) {
            // A single 0 in some cell of some area marks the renderer as seen; those without one
            // go to strippedRenderers.
            for (size_t i = 0; i < flags.size(); ++i)
                if (!flags[i]) seenAnywhere[i] = true;
            holders.push_back({std::make_shared<std::vector<std::uint8_t>>(flags)});
        }
        culler.cullingAreas[a]->SetBake(std::move(holders), verdicts.grids[a]);
    }
    culler.ResetCulling();
    culler.renderers.assign(renderers.begin(), renderers.end());
    culler.lodGroups.clear();
    for (const std::string& path : verdicts.lodGroups)
        if (Engine::SceneObject* o = Korvanta::CullingBakeLoader::FindByPath(scene, path))
            if (auto* g = o->GetComponent<Engine::LODGroup>()) culler.lodGroups.emplace_back(g);
    culler.InitArrays();
    culler.Optimize(culler.cullingAreas);

    out.renderers.clear();
    out.strippedRenderers.clear();
    out.lodGroups = verdicts.lodGroups;
    out.areas.clear();
    // Read back from the culler after Optimize, which can shorten its list: a renderer with the
    // same answer in each cell needs no flag.
    for (const auto& r : culler.renderers) out.renderers.push_back(Korvanta::CullingBakeLoader::PathOf(*r->GetSceneObject()));
    for (size_t i = 0; i < renderers.size(); ++i)
        if (!seenAnywhere[i]) out.strippedRenderers.push_back(verdicts.renderers[i]);
    for (const auto& ref : culler.cullingAreas) {
        const CullingArea& area = *ref.Get();
        Korvanta::CullingBakeSO::Area baked;
        baked.maxSize = area.MaxSize();
        baked.worldToLocalMatrix = area.worldToLocalMatrix;
        // Taken after Optimize as well, so that the flags match the list in out.renderers.
        for (const auto& holder : area.visibleSetHolders) baked.visibleSets.push_back(holder.visibleSetReverse);
        out.areas.push_back(std::move(baked));
    }
    return true;
}

bool CullingBaker::Bake(Korvanta::SceneCuller& culler, Korvanta::CullingBakeSO& out, std::string& error) {
    CullingVerdicts verdicts;
    // The && keeps Apply from running on a failed judgement, so out is then untouched. To merge
    // several judgements, call Judge, Combine and Apply one by one.
    return Judge(culler, verdicts, error) && Apply(culler, verdicts, out, error);
}

}  // namespace Tools
