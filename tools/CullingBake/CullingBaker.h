#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/Core/Vector3Int.h"

namespace Korvanta {
class CullingBakeSO;
class SceneCuller;
}

namespace Tools {

// How densely one bake samples.
struct CullingBakeOptions {
    int samplesPerAxis = 3;       // points along each axis of a cell, from face to face (27 for 3)
    int randomCellSamples = 8;    // and this many more at random inside the cell
    int randomTargetSamples = 8;  // random points in a renderer's bounds, besides its corners, face centres and centre
    float nearDistance = 1.0f;    // metres: bounds this close to a cell are seen from it without a ray
    float viewDistance = std::numeric_limits<float>::infinity();  // metres: farther points are not seen (the fog's end)
    std::uint32_t seed = 1;
    std::vector<std::string> excludedShaders;  // renderers drawn with these never get culled
};

// What one bake found, before it is compacted into the scene's data: the scene's renderers that can
// be culled, by their paths, and per area and cell a flag per renderer (1 = no ray reaches it).
struct CullingVerdicts {
    std::vector<std::string> renderers;
    std::vector<std::string> lodGroups;
    std::vector<Engine::Vector3Int> grids;                         // per area
    std::vector<std::vector<std::vector<std::uint8_t>>> hidden;  // per area, per cell, per renderer

    // What the same scene hides in every company it keeps: hidden where both say so. False, with
    // `error`, for verdicts on another scene or other cells.
    bool Combine(const CullingVerdicts& other, std::string& error);
};

// The visibility bake of one scene: for every cell of the scene culler's areas, which of the
// scene's static renderers no ray from the cell reaches. A ray goes from a point in the cell (one
// not inside a solid, where no camera can be) to a point in a renderer's bounds; static colliders
// and the opaque meshes of the static renderers block it, bodies (which move) do not, and the
// renderer's own colliders and mesh count as reaching it. A point beyond the view distance (where
// the fog has swallowed everything) from every point of the cell is not seen.
// A renderer whose shadow can fall where the cell sees counts as seen (culled, it would take its
// shadow along). Renderers on moving bodies, or with an excluded shader, are never culled; the
// renderers of one level-of-detail group share one verdict. The result is compacted as SceneCuller::Optimize does.
class CullingBaker {
public:
    explicit CullingBaker(CullingBakeOptions options) : _options(std::move(options)) {}

    // Judges the culler's scene with everything open now (another scene's static geometry hides
    // too). False with `error` when the scene cannot be baked (no areas, an area without cells, a
    // renderer whose path names another object).
    // With `hiddenSoFar` (an earlier judgement of the same scene in other company), only what that
    // hid is tried again; the rest is seen.
    bool Judge(Korvanta::SceneCuller& culler, CullingVerdicts& out, std::string& error,
               const CullingVerdicts* hiddenSoFar = nullptr);
    // Puts verdicts into the culler (its areas get their grids and sets, its lists the kept
    // renderers, the renderers no cell sees are stripped) and fills `out` with what the scene reads
    // back. False with `error` when the verdicts do not fit the culler's scene.
    bool Apply(Korvanta::SceneCuller& culler, const CullingVerdicts& verdicts, Korvanta::CullingBakeSO& out,
               std::string& error);
    // Both, for a scene baked in the company it is in.
    bool Bake(Korvanta::SceneCuller& culler, Korvanta::CullingBakeSO& out, std::string& error);

    long long RaysCast() const { return _rays; }

private:
    CullingBakeOptions _options;
    long long _rays = 0;
};

}  // namespace Tools
