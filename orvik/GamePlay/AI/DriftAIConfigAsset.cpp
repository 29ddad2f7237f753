/*
 * Loads the common configuration through the base class, then the drift driver's own group; when
 * that group is absent its defaults stay and the common values still count.
 */
#include "orvik/GamePlay/AI/DriftAIConfigAsset.h"

#include "engine/Storage/EditorValues.h"

namespace Orvik {

void DriftAIConfigAsset::LoadEditorValues(const nlohmann::json& data) {
    BaseAIConfigAsset::LoadEditorValues(data);
    auto config = data.find("DriftAIConfig");
    if (config == data.end()) return;
    Engine::EditorValues values(*this, *config);
    values.Read("ObstacleHitDistance", DriftAIConfig.ObstacleHitDistance);
    values.Read("HitPointHeight", DriftAIConfig.HitPointHeight);
    values.Read("HitDellayTime", DriftAIConfig.HitDellayTime);
}

}  // namespace Orvik
