/*
 * Follows the chain from reference manager to active race to vehicle on Awake, then moves the
 * object to the entry for that body type. A missing link anywhere leaves the position as it was.
 */
#include "korvanta/Obstacle/PositionSetterByVehicleType.h"

#include <algorithm>

#include "engine/Objects/SceneObject.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/ScriptableObjects/ActiveRaceHolderSO.h"
#include "korvanta/ScriptableObjects/VehicleDatabaseSO.h"

namespace Korvanta::Obstacle {

void PositionSetterByVehicleType::Awake() {
    if (!isActive) return;
    ReferenceManager* references = ReferenceManager::Instance();
    ActiveRaceHolderSO* activeRace = references ? references->ActiveRaceHolder() : nullptr;
    VehicleDatabaseSO* vehicle = activeRace ? activeRace->Vehicle() : nullptr;
    if (!vehicle) return;
    // The search stops at the first match, so a second entry for the same body type is never used.
    const auto entry = std::find_if(positionData.begin(), positionData.end(),
                                    [&](const PositionData& d) { return d.vehicleBodyType == vehicle->VehicleBodyType(); });
    if (entry != positionData.end()) GetTransform()->SetLocalPosition(entry->position);
}

}  // namespace Korvanta::Obstacle
