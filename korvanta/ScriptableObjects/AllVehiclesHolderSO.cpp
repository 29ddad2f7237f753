/*
 * Loads the shared vehicles asset and rebuilds the garage list on each reset, leaving out empty
 * references.
 */
#include "korvanta/ScriptableObjects/AllVehiclesHolderSO.h"

#include "engine/Storage/Resources.h"

namespace Korvanta {

AllVehiclesHolderSO* AllVehiclesHolderSO::Instance() {
    static Engine::Ref<AllVehiclesHolderSO> instance;
    if (!instance) instance = Engine::Resources::Load<AllVehiclesHolderSO>("AllVehiclesHolderSO");
    return instance.Get();
}

void AllVehiclesHolderSO::SetToDefaultValues() {
    SaveableDatabaseRootOnly<VehicleDatabaseSO>::SetToDefaultValues();
    _vehicleDatabases.clear();
    for (const auto& ref : items) {
        if (ref) _vehicleDatabases.push_back(ref);
    }
    // Done after the base reset, which may reset every item and could otherwise undo the unlock.
    if (!_vehicleDatabases.empty()) _vehicleDatabases.front()->SetUnlockStatus(true);
}

}  // namespace Korvanta
