#pragma once

#include "engine/Core/Vector3.h"
#include "engine/Objects/Ref.h"
#include "engine/Storage/ScriptableObject.h"
#include "korvanta/ScriptableObjects/RaceSO.h"
#include "korvanta/ScriptableObjects/VehicleDatabaseSO.h"

namespace Korvanta {

// The vehicle and race chosen for the racing scene (a plain data asset, not saved); it keeps its
// values across scene loads and starts every run with its editor values.
class ActiveRaceHolderSO : public Engine::ScriptableObject {
public:
    VehicleDatabaseSO* Vehicle() const { return vehicle.Get(); }
    void SetVehicle(VehicleDatabaseSO* value) { vehicle = value; }
    // None in the main menu.
    RaceSO* Race() const { return race.Get(); }
    void SetRace(RaceSO* value) { race = value; }
    const Engine::Vector3& LastCheckpointPosition() const { return _lastCheckpointPosition; }
    void SetLastCheckpointPosition(const Engine::Vector3& worldPosition) { _lastCheckpointPosition = worldPosition; }

    // The race to play, starting from its beginning.
    void SetData(RaceSO* value);
    void ResetValues();
    // The race's index among all races, -1 when no race is set.
    int GetRaceIndex() const;

    void LoadEditorValues(const nlohmann::json& data) override;

private:
    // editor (changed at run time)
    Engine::Ref<VehicleDatabaseSO> vehicle;
    Engine::Ref<RaceSO> race;
    // run time
    Engine::Vector3 _lastCheckpointPosition;  // world metres: where the vehicle is put back
};

}  // namespace Korvanta
