/*
 * Merges the races of the categories into one cached list and answers index, next-race and unlock
 * questions from it and from the categories' progress. The cache is filled when first asked for
 * and emptied by the reset. After stored text is applied, each category brings its own indices
 * back into range.
 */
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"

#include "engine/Storage/Resources.h"

namespace Korvanta {

AllRacesHolderSO* AllRacesHolderSO::Instance() {
    static Engine::Ref<AllRacesHolderSO> instance;
    if (!instance) instance = Engine::Resources::Load<AllRacesHolderSO>("AllRacesHolderSO");
    return instance.Get();
}

const std::vector<Engine::Ref<RaceSO>>& AllRacesHolderSO::AllRaces() {
    // Emptiness is the only sign that the list is unbuilt, so later changes to the categories go
    // unseen until a reset clears it.
    if (_allRaces.empty()) {
        for (const auto& category : items) {
            if (!category) continue;
            for (const auto& race : category->Races()) _allRaces.push_back(race);
        }
    }
    return _allRaces;
}

int AllRacesHolderSO::GetRaceIndex(const RaceSO* race) {
    if (!race) return -1;
    const auto& all = AllRaces();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (const RaceSO* r = all[i].Get(); r && r->RaceId() == race->RaceId()) return static_cast<int>(i);
    }
    return -1;
}

RaceSO* AllRacesHolderSO::GetNextRace(const RaceSO* race) {
    const auto& all = AllRaces();
    if (all.empty()) return nullptr;
    const int i = GetRaceIndex(race);
    // With three races, index 1 gives race 2, a race not found (-1) gives race 0, and index 2
    // falls through to itself.
    if (i + 1 < static_cast<int>(all.size())) return all[static_cast<std::size_t>(i + 1)].Get();
    return all[static_cast<std::size_t>(i)].Get();
}

bool AllRacesHolderSO::IsLastRace(const RaceSO* race) const {
    if (!race || items.empty()) return false;
    const RaceCategoryListHolderSO* last = items.back().Get();
    if (!last || last->Races().empty()) return false;
    return last->Races().back().Get() == race;
}

int AllRacesHolderSO::IsNewRaceModeUnlocked() const {
    int last = -1;
    for (std::size_t n = 0; n < items.size(); ++n) {
        const int i = static_cast<int>(n);
        const RaceCategoryListHolderSO* category = items[n].Get();
        if (!category) continue;
        if (category->IsCompleted()) {
            last = i;
            continue;
        }
        if (last == -1) return -1;
        const RaceCategoryListHolderSO* completed = items[static_cast<std::size_t>(last)].Get();
        // Example: category 0 is completed, has 5 races and last played index 4, and category 1
        // has -1: the result is 1.
        if (i == last + 1 &&
            completed->LastPlayedIndex() == static_cast<int>(completed->Races().size()) - 1 &&
            category->LastPlayedIndex() == -1) {
            return i;
        }
    }
    return -1;
}

void AllRacesHolderSO::SetToDefaultValues() {
    _allRaces = {};
    SaveableDatabaseRootOnly<RaceCategoryListHolderSO>::SetToDefaultValues();
}

void AllRacesHolderSO::ClampLoadedValues() {
    for (const auto& ref : items) {
        if (RaceCategoryListHolderSO* category = ref.Get()) category->ClampLoadedIndices(SaveKey);
    }
}

}  // namespace Korvanta
