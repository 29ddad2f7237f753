#pragma once

#include <vector>

#include "korvanta/SaveSystem/SaveableDatabaseRootOnly.h"
#include "korvanta/ScriptableObjects/RaceCategoryListHolderSO.h"

namespace Korvanta {

// The races database: the race categories in editor order (a category's position is its category
// index) with their progress, and the merged list of every race (a race's position there is its
// race index throughout the game).
class AllRacesHolderSO : public SaveableDatabaseRootOnly<RaceCategoryListHolderSO> {
public:
    // The asset "AllRacesHolderSO", loaded on first use. For immediate use only.
    static AllRacesHolderSO* Instance();

    // Every category's races, categories in list order, races in array order; built on first use.
    const std::vector<Engine::Ref<RaceSO>>& AllRaces();
    // Index in AllRaces() of the first race with the same raceId; -1 for no race or no match.
    int GetRaceIndex(const RaceSO* race);
    // The race after it in AllRaces(); the last race gives itself, a race not found the first race.
    RaceSO* GetNextRace(const RaceSO* race);
    // The very asset that is the last race of the last category.
    bool IsLastRace(const RaceSO* race) const;
    // The index of a category that directly follows a completed category whose last race was the
    // last one played, and that has never been played itself; -1 when there is none.
    int IsNewRaceModeUnlocked() const;

    // A new empty merged list (rebuilt on next use), then the database reset.
    void SetToDefaultValues() override;

    SaveJson WriteSaveJson() const override { return SaveMembers().Write(*this); }
    void ReadSaveJson(const nlohmann::json& data, SaveReadContext& context) override {
        SaveMembers().Read(*this, data, context);
    }

protected:
    void ClampLoadedValues() override;

private:
    // run time
    std::vector<Engine::Ref<RaceSO>> _allRaces;
};

}  // namespace Korvanta
