/*
 * Fills the preset list from the asset's data; the order there decides which preset an index
 * means.
 */
#include "korvanta/ScriptableObjects/AllQualityLevelsHolderSO.h"

#include "engine/Storage/EditorValues.h"

namespace Korvanta {

void AllQualityLevelsHolderSO::LoadEditorValues(const nlohmann::json& data) {
    Engine::EditorValues(*this, data).ReadAssets("qualityLevels", qualityLevels);
}

}  // namespace Korvanta
