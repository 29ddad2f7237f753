/*
 * Passes one box's touch on to the whole list, skipping empty references; the flag makes repeated
 * calls do nothing.
 */
#include "korvanta/Obstacle/ObstacleBoxGroup.h"

#include <algorithm>

#include "korvanta/Obstacle/ObstacleBox.h"

namespace Korvanta {

void ObstacleBoxGroup::DoCollision() {
    if (_isTrigged) return;
    _isTrigged = true;
    for (const auto& box : obstacleBoxes)
        if (ObstacleBox* b = box.Get()) b->DoCollision();
}

bool ObstacleBoxGroup::Lists(const ObstacleBox& box) const {
    // Compares addresses, so an empty reference never matches.
    return std::any_of(obstacleBoxes.begin(), obstacleBoxes.end(), [&](const auto& listed) { return listed.Get() == &box; });
}

}  // namespace Korvanta
