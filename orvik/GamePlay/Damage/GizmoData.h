#pragma once

#include "engine/Core/Vector3.h"

namespace Orvik {

// One contact kept for the editor's view of recent hits.
struct GizmoData {
    Engine::Vector3 ContactPoint;  // metres, world space
    Engine::Vector3 Normal;        // unit, world space
    Engine::Vector3 Force;         // as the event's DamageForce
};

}  // namespace Orvik
