#pragma once

#include "content/Vehicles/VehicleDescription.h"

namespace Engine {
class SceneObject;
}

namespace Content {

// What a built vehicle shows and sounds like: its lamps and dashboard, its sound and its effects.
// Runs after the race parts, so that the sound joins the sound manager's lists and the effects
// object is the one the vehicle manager switches.
void AddSenses(Engine::SceneObject& root, const VehicleDescription& description);

}  // namespace Content
