#pragma once

#include <string>

#include "engine/Core/Vector3.h"

namespace Orvik {
class AIPath;
class BaseAIConfigAsset;
}

namespace Content {

// A looped route for computer drivers on flat ground: up a straight along +Z from `start`, a right
// half circle, back down a straight parallel to the first (2 x radius to its right), a right half
// circle back to `start`. The bends are driven at `bendSpeed`, the straights at up to
// `straightSpeed`, less near the bends.
struct OvalRoute {
    Engine::Vector3 start;        // metres, world: the first waypoint
    float straight = 100.0f;      // metres of each straight
    float radius = 20.0f;         // metres of each half circle
    float straightSpeed = 20.0f;  // m/s
    float bendSpeed = 10.0f;      // m/s
    float overtakeRoom = 3.0f;    // metres of room on either side
};

// The route as a scene object named `name` with one child per waypoint, awake and cached.
Orvik::AIPath* BuildOvalRoute(const std::string& name, const OvalRoute& oval, Orvik::BaseAIConfigAsset* config);

}  // namespace Content
