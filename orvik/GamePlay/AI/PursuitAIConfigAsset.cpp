#include "orvik/GamePlay/AI/PursuitAIConfigAsset.h"

#include "korvanta/ScriptableObjects/EditorValues.h"

namespace Orvik {

void PursuitAIConfigAsset::LoadEditorValues(const nlohmann::json& data) {
    BaseAIConfigAsset::LoadEditorValues(data);
    auto config = data.find("PursuitAIConfig");
    if (config == data.end()) return;
    Korvanta::EditorValues values(*this, *config);
    values.Read("ObstacleHitMask", PursuitAIConfig.ObstacleHitMask);
    values.Read("HitPointHeight", PursuitAIConfig.HitPointHeight);
    values.Read("VisibilityArea", PursuitAIConfig.VisibilityArea);
    values.Read("VisibilityAreaIgnoreObstacle", PursuitAIConfig.VisibilityAreaIgnoreObstacle);
    values.Read("HitDellayTime", PursuitAIConfig.HitDellayTime);
}

}  // namespace Orvik
