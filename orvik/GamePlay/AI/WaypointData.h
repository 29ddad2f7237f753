#pragma once

#include "engine/Core/Vector3.h"
#include "engine/Objects/Ref.h"
#include "engine/Objects/Transform.h"

namespace Orvik {

// One editor-placed point of a computer drivers' route (designer-set).
struct WaypointData {
    Engine::Ref<Engine::Transform> Point;
    float OvertakeZoneLeft = 0.0f;   // metres of room left of the route for overtaking, >= 0
    float OvertakeZoneRight = 0.0f;  // metres of room right of the route, >= 0
    float SpeedLimit = 0.0f;         // m/s, the highest speed here (clamped to the route's MaxSpeedLimit)

    // World position of the point; zero when its transform is missing.
    Engine::Vector3 position() const { return Point ? Point->Position() : Engine::Vector3::zero(); }
    Engine::Vector3 localPosition() const { return Point ? Point->LocalPosition() : Engine::Vector3::zero(); }
};

}  // namespace Orvik
