#pragma once

#include <string>

#include "engine/Addressables/AssetReference.h"
#include "engine/Storage/ScriptableObject.h"
#include "korvanta/ScriptableObjects/RaceLength.h"

namespace Korvanta {

class RaceCategoryListHolderSO;

// One race (a plain data asset, not saved): its id and the two track scenes it is played on.
class RaceSO : public Engine::ScriptableObject {
public:
    const std::string& RaceId() const { return raceId; }
    const std::string& BaseSceneName() const { return baseSceneName; }          // addressable scene key
    const std::string& AdditiveSceneName() const { return additiveSceneName; }  // addressable scene key
    const Engine::AssetReference& RaceThumbnail() const { return raceThumbnail; }  // atlased sprite
    Korvanta::RaceLength RaceLength() const { return raceLength; }

    // The first category of the races database whose race list holds this very asset; the first
    // category when none does. For immediate use only.
    RaceCategoryListHolderSO* RaceCategoryListHolder() const;

    void LoadEditorValues(const nlohmann::json& data) override;

private:
    // editor
    std::string raceId;
    std::string baseSceneName;
    std::string additiveSceneName;
    Engine::AssetReference raceThumbnail;
    Korvanta::RaceLength raceLength = Korvanta::RaceLength::Short;
};

}  // namespace Korvanta
