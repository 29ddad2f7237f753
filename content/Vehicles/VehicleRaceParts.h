#pragma once

#include "content/Vehicles/VehicleDescription.h"

namespace Engine {
class SceneObject;
}

namespace Content {

// What a built, crashable vehicle needs to take part in a race: the game's vehicle manager with its
// links to the car, the damage model, the parts watched for repair and the effects, and the sound
// manager over the vehicle's audio sources. Runs after the damage parts exist.
void AddRaceParts(Engine::SceneObject& root, const VehicleDescription& description);

}  // namespace Content
