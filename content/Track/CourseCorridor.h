#pragma once

#include <vector>

namespace Content {

class CourseLine;

// Which ground lies near a course's road, on a grid over a place: scenery keeps off it so that
// nothing stands on a road or crowds it. Cells are square, `cell` m a side.
class CourseCorridor {
public:
    CourseCorridor(float minX, float maxX, float minZ, float maxZ, float cell = 4.0f);

    // Marks the ground within `halfWidth` m of the centre line, from `from` to `to` m along it.
    void Mark(const CourseLine& line, float from, float to, float halfWidth);
    // True where nothing is marked (and inside the grid).
    bool IsClear(float x, float z) const;

private:
    int Index(int cx, int cz) const { return cz * _columns + cx; }

    float _minX, _minZ, _cell;
    int _columns, _rows;
    std::vector<unsigned char> _marked;
};

}  // namespace Content
