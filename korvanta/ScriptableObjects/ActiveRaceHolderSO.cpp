/*
 * Carries the choice of vehicle and race from one scene to the next, with the checkpoint position
 * that belongs to the race.
 */
#include "korvanta/ScriptableObjects/ActiveRaceHolderSO.h"

#include "engine/Storage/EditorValues.h"
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"

namespace Korvanta {

void ActiveRaceHolderSO::SetData(RaceSO* value) {
    race = value;
    // A position left from the race before would lie on another track, so it goes back to the zero
    // vector with each new race.
    _lastCheckpointPosition = Engine::Vector3();
}

void ActiveRaceHolderSO::ResetValues() {
    race = nullptr;
    _lastCheckpointPosition = Engine::Vector3();
}

int ActiveRaceHolderSO::GetRaceIndex() const {
    RaceSO* current = race.Get();
    if (!current) return -1;
    // -1 also covers a missing database and a race whose id the database does not list.
    AllRacesHolderSO* database = AllRacesHolderSO::Instance();
    return database ? database->GetRaceIndex(current) : -1;
}

void ActiveRaceHolderSO::LoadEditorValues(const nlohmann::json& data) {
    Engine::EditorValues values(*this, data);
    values.ReadAsset("vehicle", vehicle);
    values.ReadAsset("race", race);
}

}  // namespace Korvanta
