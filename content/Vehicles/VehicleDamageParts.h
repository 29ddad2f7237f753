#pragma once

#include "content/Vehicles/VehicleDescription.h"

namespace Engine {
class SceneObject;
}

namespace Content {

// Makes a built vehicle crashable: the damage controller on the root, a mesh collider on the front
// and rear bumpers, glass and lamps that break, side mirrors that get pushed, and hood, doors,
// bumpers and trunk that come loose on hinges and tear off. Runs after the body panels exist.
void AddDamageParts(Engine::SceneObject& root, const VehicleDescription& description);

}  // namespace Content
