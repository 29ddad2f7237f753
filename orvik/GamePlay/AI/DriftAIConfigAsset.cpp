#include "orvik/GamePlay/AI/DriftAIConfigAsset.h"

#include "korvanta/ScriptableObjects/EditorValues.h"

namespace Orvik {

void DriftAIConfigAsset::LoadEditorValues(const nlohmann::json& data) {
    BaseAIConfigAsset::LoadEditorValues(data);
    auto config = data.find("DriftAIConfig");
    if (config == data.end()) return;
    Korvanta::EditorValues values(*this, *config);
    values.Read("ObstacleHitDistance", DriftAIConfig.ObstacleHitDistance);
    values.Read("HitPointHeight", DriftAIConfig.HitPointHeight);
    values.Read("HitDellayTime", DriftAIConfig.HitDellayTime);
}

}  // namespace Orvik
