/*
 * Loads the common configuration through the base class, then the pursuit driver's own values from
 * their nested section.
 */
#include "orvik/GamePlay/AI/PursuitAIConfigAsset.h"

#include "engine/Storage/EditorValues.h"

namespace Orvik {

void PursuitAIConfigAsset::LoadEditorValues(const nlohmann::json& data) {
    BaseAIConfigAsset::LoadEditorValues(data);
    auto config = data.find("PursuitAIConfig");
    // A missing section is no error: the pursuit values stay as they were, which on a new asset
    // means the struct's defaults.
    if (config == data.end()) return;
    Engine::EditorValues values(*this, *config);
    values.Read("ObstacleHitMask", PursuitAIConfig.ObstacleHitMask);
    values.Read("HitPointHeight", PursuitAIConfig.HitPointHeight);
    values.Read("VisibilityArea", PursuitAIConfig.VisibilityArea);
    values.Read("VisibilityAreaIgnoreObstacle", PursuitAIConfig.VisibilityAreaIgnoreObstacle);
    values.Read("HitDellayTime", PursuitAIConfig.HitDellayTime);
}

}  // namespace Orvik
