#pragma once

#include "engine/Core/Vector3.h"

namespace Orvik {

// A place on a route at some distance along it, with what the route allows there.
struct RoutePoint {
    Engine::Vector3 Position;              // metres, world
    Engine::Vector3 Direction;             // unit vector along the route, zero where it ends
    float OvertakeZoneLeft = 0.0f;         // metres of room left of the route
    float OvertakeZoneRight = 0.0f;        // metres of room right of the route
    float SpeedLimit = 0.0f;               // m/s
};

}  // namespace Orvik
