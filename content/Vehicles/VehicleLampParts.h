#pragma once

#include "content/Vehicles/VehicleDescription.h"

namespace Engine {
class SceneObject;
}

namespace Content {

// The lamps of a car: head lamps that fade and light the road, brake lamps, reversing lamps and
// turn signals, every one breakable glass, grouped by the car's lighting; and a dashboard whose
// needles show speed and revs.
void AddLampParts(Engine::SceneObject& root, const VehicleDescription& description);

}  // namespace Content
