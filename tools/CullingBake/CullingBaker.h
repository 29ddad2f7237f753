#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
    std::uint32_t seed = 1;
    std::vector<std::string> excludedShaders;  // renderers drawn with these never get culled
};

// The visibility bake of one scene: for every cell of the scene culler's areas, which of the
// scene's static renderers no ray from the cell reaches. A ray goes from a point in the cell (one
// not inside a solid, where no camera can be) to a point in a renderer's bounds; static colliders
// block it, bodies (which move) do not, and the renderer's own colliders count as reaching it.
// A renderer whose shadow can fall where the cell sees counts as seen (culled, it would take its
// shadow along). Renderers on moving bodies, or with an excluded shader, are never culled; the
// renderers of one level-of-detail group share one verdict. The result is compacted as SceneCuller::Optimize does.
class CullingBaker {
public:
    explicit CullingBaker(CullingBakeOptions options) : _options(std::move(options)) {}

    // Bakes into the culler (its areas get their grids and sets, its lists the kept renderers) and
    // fills `out` with what the scene reads back. False with `error` when the scene cannot be
    // baked (no areas, an area without cells, a renderer whose path names another object).
    bool Bake(Korvanta::SceneCuller& culler, Korvanta::CullingBakeSO& out, std::string& error);

    long long RaysCast() const { return _rays; }

private:
    CullingBakeOptions _options;
    long long _rays = 0;
};

}  // namespace Tools
