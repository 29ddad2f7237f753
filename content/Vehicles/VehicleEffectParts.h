#pragma once

#include "content/Vehicles/VehicleDescription.h"

namespace Engine {
class SceneObject;
}

namespace Content {

// The effects of a car on a child "VFX" that the vehicle manager switches: skid trails, sparks and
// scuffs where it hits, exhaust puffs, backfire flashes, a nitro flame and engine smoke in three
// stages. The dust and smoke its wheels throw belong to the grounds.
void AddEffectParts(Engine::SceneObject& root, const VehicleDescription& description);

}  // namespace Content
