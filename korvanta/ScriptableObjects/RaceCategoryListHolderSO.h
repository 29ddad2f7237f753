#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Addressables/AssetReference.h"
#include "engine/Objects/Ref.h"
#include "korvanta/SaveSystem/SaveableScriptableObject.h"
#include "korvanta/ScriptableObjects/RaceCategory.h"
#include "korvanta/ScriptableObjects/RaceSO.h"

namespace Korvanta {

// One race category: its races in play order and the player's progress through them.
class RaceCategoryListHolderSO : public SaveableScriptableObject {
public:
    Korvanta::RaceCategory RaceCategory() const { return raceCategory; }
    const std::vector<Engine::Ref<RaceSO>>& Races() const { return races; }
    const Engine::AssetReference& Thumbnail() const { return thumbnail; }  // atlased sprite
    const std::string& TranslationKey() const { return translationKey; }
    // How many races are unlocked beyond the first; the category is completed at the race count.
    std::int32_t ActiveRaceIndex() const { return activeRaceIndex; }
    // The last race started in the category, -1 for none.
    std::int32_t LastPlayedIndex() const { return lastPlayedIndex; }

    // The category's name in the current language.
    std::string CategoryName() const;

    // The highest unlocked race: the race at activeRaceIndex, the last race once completed.
    RaceSO* MaxPlayableRace() const;
    bool IsCompleted() const;
    // Unlocks the next race and saves the races database at once; nothing once completed.
    void SetNextRace();
    // One more race started (saved with the next save of the races database).
    void SetLastPlayedIndex();
    // The last race started is now the one at `index` (saved with the next save of the database).
    void SetLastPlayedIndex(std::int32_t index) { lastPlayedIndex = index; }
    // Index of that very asset in this category's list, -1 when absent.
    int GetRaceIndex(const RaceSO* race) const;
    // The race after that asset; the last race gives itself, a race not in the list the first race.
    RaceSO* GetNextRace(const RaceSO* race) const;
    // Everything unlocked (not saved).
    void UnlockAllRaces();

    // A category with no unlocked race beyond the first is not written, whatever its last played race.
    bool IsDefault() const override { return activeRaceIndex == 0; }
    void SetToDefaultValues() override;

    SaveJson WriteSaveJson() const override;
    void ReadSaveJson(const nlohmann::json& data, SaveReadContext& context) override;
    // "id", "ari" (when not 0), "lpi" (always, -1 included).
    static const SaveContract<RaceCategoryListHolderSO>& SaveMembers();

    // Brings stored indices that this category's race list cannot hold back into range; each fix
    // writes a warning line naming the database key.
    void ClampLoadedIndices(const std::string& saveKey);

    void LoadEditorValues(const nlohmann::json& data) override;

private:
    std::int32_t RaceCount() const { return static_cast<std::int32_t>(races.size()); }

    // editor
    Korvanta::RaceCategory raceCategory = Korvanta::RaceCategory::Undefined;
    std::vector<Engine::Ref<RaceSO>> races;
    std::string translationKey;
    Engine::AssetReference thumbnail;

    // saved
    std::int32_t activeRaceIndex = 0;
    std::int32_t lastPlayedIndex = -1;
};

}  // namespace Korvanta
