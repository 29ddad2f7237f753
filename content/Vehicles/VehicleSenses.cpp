/*
 * Runs the lamp, sound and effect builders in turn on one vehicle root, passing each the same
 * description.
 */
#include "content/Vehicles/VehicleSenses.h"

#include "content/Vehicles/VehicleEffectParts.h"
#include "content/Vehicles/VehicleLampParts.h"
#include "content/Vehicles/VehicleSoundParts.h"

namespace Content {

void AddSenses(Engine::SceneObject& root, const VehicleDescription& d) {
    AddLampParts(root, d);
    AddSoundParts(root, d);
    AddEffectParts(root, d);
}

}  // namespace Content
