#pragma once

#include <vector>

#include "engine/Objects/Ref.h"
#include "engine/Storage/ScriptableObject.h"
#include "korvanta/ScriptableObjects/QualityLevelSO.h"

namespace Korvanta {

// The graphics presets in the order the quality setting offers them: the player's quality level is
// an index into this list.
class AllQualityLevelsHolderSO : public Engine::ScriptableObject {
public:
    const std::vector<Engine::Ref<QualityLevelSO>>& QualityLevels() const { return qualityLevels; }

    void LoadEditorValues(const nlohmann::json& data) override;

private:
    // editor
    std::vector<Engine::Ref<QualityLevelSO>> qualityLevels;
};

}  // namespace Korvanta
