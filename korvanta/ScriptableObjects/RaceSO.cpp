/*
 * Reads a race's data and finds the category it belongs to. A race holds no link to its category,
 * so the lookup walks the races database each time.
 */
#include "korvanta/ScriptableObjects/RaceSO.h"

#include "engine/Storage/EditorValues.h"
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"

namespace Korvanta {

RaceCategoryListHolderSO* RaceSO::RaceCategoryListHolder() const {
    AllRacesHolderSO* database = AllRacesHolderSO::Instance();
    if (!database) return nullptr;
    RaceCategoryListHolderSO* first = nullptr;
    for (const auto& ref : database->Items()) {
        RaceCategoryListHolderSO* category = ref.Get();
        if (!category) continue;
        // Remembered as the fallback, skipping empty references; the result is null only when no
        // category is there at all.
        if (!first) first = category;
        // A race listed in two categories belongs to the earlier one.
        if (category->GetRaceIndex(this) >= 0) return category;
    }
    return first;
}

void RaceSO::LoadEditorValues(const nlohmann::json& data) {
    Engine::EditorValues values(*this, data);
    values.Read("raceId", raceId);
    values.Read("baseSceneName", baseSceneName);
    values.Read("additiveSceneName", additiveSceneName);
    values.Read("raceThumbnail", raceThumbnail);
    values.ReadEnum("raceLength", raceLength,
                    {{"Short", Korvanta::RaceLength::Short}, {"Long", Korvanta::RaceLength::Long}});
}

}  // namespace Korvanta
