/*
 * Reads one preset's two values from its data; a preset is changed there, as the class has no
 * setters.
 */
#include "korvanta/ScriptableObjects/QualityLevelSO.h"

#include "engine/Storage/EditorValues.h"

namespace Korvanta {

void QualityLevelSO::LoadEditorValues(const nlohmann::json& data) {
    Engine::EditorValues values(*this, data);
    values.Read("graphicQualityLevel", graphicQualityLevel);
    values.Read("usePostProcessingVolume", usePostProcessingVolume);
}

}  // namespace Korvanta
