/*
 * Tracks how far the player has come in one race category and answers which race is open or comes
 * next. Progress is a single index that runs from 0 to the race count, one past the last race, and
 * that extra value marks completion. Code that turns the index into a race must therefore handle
 * the end value first. The race list comes from the editor data and only the indices are saved, so
 * a stored index may not fit the list and is clamped against it.
 */
#include "korvanta/ScriptableObjects/RaceCategoryListHolderSO.h"

#include "engine/Core/Log.h"
#include "engine/Storage/EditorValues.h"
#include "korvanta/Helper/LocalizationHelper.h"
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"

namespace Korvanta {

std::string RaceCategoryListHolderSO::CategoryName() const { return Helper::LocalizationHelper::GetTranslation(translationKey); }

RaceSO* RaceCategoryListHolderSO::MaxPlayableRace() const {
    if (races.empty()) return nullptr;
    // With 3 races, index 2 gives the last race and so does 3, the completed state, which would be
    // out of bounds below.
    if (activeRaceIndex >= RaceCount()) return races.back().Get();
    return races[static_cast<std::size_t>(activeRaceIndex < 0 ? 0 : activeRaceIndex)].Get();
}

// A category without races counts as completed from the start, since 0 >= 0.
bool RaceCategoryListHolderSO::IsCompleted() const { return activeRaceIndex >= RaceCount(); }

void RaceCategoryListHolderSO::SetNextRace() {
    // Stops the index from passing the race count and avoids a needless save. With 3 races, the
    // step from 2 to 3 completes the category.
    if (activeRaceIndex >= RaceCount()) return;
    ++activeRaceIndex;
    if (AllRacesHolderSO* database = AllRacesHolderSO::Instance()) database->SaveInstant();
}

// The first call takes -1 to 0, the first race.
void RaceCategoryListHolderSO::SetLastPlayedIndex() { ++lastPlayedIndex; }

int RaceCategoryListHolderSO::GetRaceIndex(const RaceSO* race) const {
    // Turned away before the loop, where a null race could match an empty reference in the list.
    if (!race) return -1;
    for (std::size_t i = 0; i < races.size(); ++i) {
        if (races[i].Get() == race) return static_cast<int>(i);
    }
    return -1;
}

RaceSO* RaceCategoryListHolderSO::GetNextRace(const RaceSO* race) const {
    if (races.empty()) return nullptr;
    const int i = GetRaceIndex(race);
    // With 3 races, an unknown race gives race 0, race 0 gives race 1 and race 2 gives itself.
    if (i < 0) return races.front().Get();
    if (i + 1 < RaceCount()) return races[static_cast<std::size_t>(i + 1)].Get();
    return races[static_cast<std::size_t>(i)].Get();
}

// Sets the completed state, so IsCompleted is true afterwards as well.
void RaceCategoryListHolderSO::UnlockAllRaces() { activeRaceIndex = RaceCount(); }

void RaceCategoryListHolderSO::SetToDefaultValues() {
    lastPlayedIndex = -1;
    activeRaceIndex = 0;
    SaveableScriptableObject::SetToDefaultValues();
}

const SaveContract<RaceCategoryListHolderSO>& RaceCategoryListHolderSO::SaveMembers() {
    static const auto contract =
        SaveContract<RaceCategoryListHolderSO>()
            .Include(SaveableScriptableObject::SaveMembers())
            .Int("ari", &RaceCategoryListHolderSO::activeRaceIndex, SaveWrite::WhenNotDefault)
            .Int("lpi", &RaceCategoryListHolderSO::lastPlayedIndex, SaveWrite::Always);
    return contract;
}

SaveJson RaceCategoryListHolderSO::WriteSaveJson() const { return SaveMembers().Write(*this); }

void RaceCategoryListHolderSO::ReadSaveJson(const nlohmann::json& data, SaveReadContext& context) {
    SaveMembers().Read(*this, data, context);
}

// The limits come from the race list, so it must be filled before this runs.
void RaceCategoryListHolderSO::ClampLoadedIndices(const std::string& saveKey) {
    const auto fix = [&](const char* member, std::int32_t& value, std::int32_t min, std::int32_t max) {
        if (value >= min && value <= max) return;
        // Takes the nearer limit: with 4 races, a stored "ari" of 6 becomes 4, which is completed,
        // and an "lpi" of -5 becomes -1, none played.
        const std::int32_t fixed = value < min ? min : max;
        Engine::Log::Warning("Save: \"" + saveKey + "\": category \"" + id + "\": " + member + " " +
                             std::to_string(value) + " is outside " + std::to_string(min) + ".." +
                             std::to_string(max) + "; " + std::to_string(fixed) + " is used");
        value = fixed;
    };
    fix("ari", activeRaceIndex, 0, RaceCount());
    // Replaying a completed category moves the last played index up to the active index, which
    // then equals the race count: a legitimate value, not one to repair.
    fix("lpi", lastPlayedIndex, -1, RaceCount());
}

void RaceCategoryListHolderSO::LoadEditorValues(const nlohmann::json& data) {
    // The base reads the id, which the warnings above use to name the category.
    SaveableScriptableObject::LoadEditorValues(data);
    Engine::EditorValues values(*this, data);
    // Ties the names in the data to the enum values, so a new category needs an entry here too.
    values.ReadEnum("raceCategory", raceCategory,
                    {{"Undefined", Korvanta::RaceCategory::Undefined},
                     {"Beginner", Korvanta::RaceCategory::Beginner},
                     {"Professional", Korvanta::RaceCategory::Professional},
                     {"Master", Korvanta::RaceCategory::Master},
                     {"FreeRoam", Korvanta::RaceCategory::FreeRoam}});
    values.ReadAssets("races", races);
    values.Read("translationKey", translationKey);
    values.Read("thumbnail", thumbnail);
}

}  // namespace Korvanta
