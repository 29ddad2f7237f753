#pragma once

#include <vector>

#include "korvanta/SaveSystem/SaveableDatabaseRootOnly.h"
#include "korvanta/ScriptableObjects/VehicleDatabaseSO.h"

namespace Korvanta {

// The vehicles database: the garage's vehicles in editor order, with their unlock progress.
class AllVehiclesHolderSO : public SaveableDatabaseRootOnly<VehicleDatabaseSO> {
public:
    // The asset "AllVehiclesHolderSO", loaded on first use. For immediate use only.
    static AllVehiclesHolderSO* Instance();

    // The vehicle list the game indexes (the selected vehicle index points into it). Built by the
    // reset only, so it is empty until the database has been loaded once.
    const std::vector<Engine::Ref<VehicleDatabaseSO>>& VehicleDatabases() const { return _vehicleDatabases; }

    // The database reset, then the list above, then the first vehicle unlocked: the first vehicle is
    // unlocked on every load.
    void SetToDefaultValues() override;

    SaveJson WriteSaveJson() const override { return SaveMembers().Write(*this); }
    void ReadSaveJson(const nlohmann::json& data, SaveReadContext& context) override {
        SaveMembers().Read(*this, data, context);
    }

private:
    // run time
    std::vector<Engine::Ref<VehicleDatabaseSO>> _vehicleDatabases;
};

}  // namespace Korvanta
