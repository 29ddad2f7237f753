#pragma once

#include "content/Vehicles/VehicleDescription.h"

namespace Engine {
class SceneObject;
}

namespace Content {

// The sound of a car on a child "SFX": engine loops, start and stop, turbo, nitro, wind and
// backfires; tyres on every ground, scrapes, crashes, knocks and glass. The loops the sound drives
// join the vehicle sound manager as dynamic sources, the one-shots and the nitro as faded ones.
void AddSoundParts(Engine::SceneObject& root, const VehicleDescription& description);

}  // namespace Content
