/*
 * Rasterises a band along the course line into a grid of bytes, then answers a query by looking up
 * one cell. Marks are never cleared, so repeated calls add up in one grid.
 */
#include "content/Track/CourseCorridor.h"

#include <algorithm>
#include <cmath>

#include "content/Track/CourseLine.h"

namespace Content {

// Part cells round up: 10 m at 4 m a cell gives 3 columns. _columns and _rows must stay declared
// before _marked, whose size is computed from them.
CourseCorridor::CourseCorridor(float minX, float maxX, float minZ, float maxZ, float cell)
    : _minX(minX), _minZ(minZ), _cell(cell),
      _columns(std::max(1, static_cast<int>(std::ceil((maxX - minX) / cell)))),
      _rows(std::max(1, static_cast<int>(std::ceil((maxZ - minZ) / cell)))),
      _marked(static_cast<size_t>(_columns) * static_cast<size_t>(_rows), 0) {}

void CourseCorridor::Mark(const CourseLine& line, float from, float to, float halfWidth) {
    const int reach = static_cast<int>(std::ceil(halfWidth / _cell)) + 1;
    // Samples closer than a cell, so the marked band has no holes on bends.
    for (float s = from; s <= to; s += _cell * 0.5f) {
        const Engine::Vector3 p = line.At(s).position;
        const int cx = static_cast<int>(std::floor((p.x - _minX) / _cell));
        const int cz = static_cast<int>(std::floor((p.z - _minZ) / _cell));
        for (int dz = -reach; dz <= reach; ++dz)
            for (int dx = -reach; dx <= reach; ++dx) {
                const int x = cx + dx, z = cz + dz;
                // Without this skip a column past the edge would index into a neighbouring row.
                if (x < 0 || z < 0 || x >= _columns || z >= _rows) continue;
                const float mx = _minX + (static_cast<float>(x) + 0.5f) * _cell - p.x;
                const float mz = _minZ + (static_cast<float>(z) + 0.5f) * _cell - p.z;
                // The cell's centre within reach, widened by half a cell's diagonal.
                if (std::sqrt(mx * mx + mz * mz) <= halfWidth + _cell * 0.71f) _marked[static_cast<size_t>(Index(x, z))] = 1;
            }
    }
}

bool CourseCorridor::IsClear(float x, float z) const {
    // Needs floor, not a bare cast: a cast turns -0.5 into 0 and would take a point outside for
    // one in the first column.
    const int cx = static_cast<int>(std::floor((x - _minX) / _cell));
    const int cz = static_cast<int>(std::floor((z - _minZ) / _cell));
    if (cx < 0 || cz < 0 || cx >= _columns || cz >= _rows) return false;
    return _marked[static_cast<size_t>(Index(cx, cz))] == 0;
}

}  // namespace Content
