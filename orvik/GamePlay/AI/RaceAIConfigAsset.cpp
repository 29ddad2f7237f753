/*
 * Loads the common configuration through the base class, then the race driver's own values from a
 * nested section of the same data.
 */
#include "orvik/GamePlay/AI/RaceAIConfigAsset.h"

#include "engine/Storage/EditorValues.h"

namespace Orvik {

void RaceAIConfigAsset::LoadEditorValues(const nlohmann::json& data) {
    BaseAIConfigAsset::LoadEditorValues(data);
    auto config = data.find("RaceAIConfig");
    // Without the section the race values are left untouched, so a new asset keeps, for example,
    // 15 m rays and an aggressiveness of 0.5.
    if (config == data.end()) return;
    Engine::EditorValues values(*this, *config);
    values.Read("Aggressiveness", RaceAIConfig.Aggressiveness);
    values.Read("ObstacleHitDistance", RaceAIConfig.ObstacleHitDistance);
    values.Read("HitPointHeight", RaceAIConfig.HitPointHeight);
    values.Read("ChangeHorizontalOffsetSpeed", RaceAIConfig.ChangeHorizontalOffsetSpeed);
    values.Read("OffsetForMainHitPoints", RaceAIConfig.OffsetForMainHitPoints);
    values.Read("OffsetForMainHitDirections", RaceAIConfig.OffsetForMainHitDirections);
    values.Read("OffsetForAdditionalHitPoints", RaceAIConfig.OffsetForAdditionalHitPoints);
    values.Read("MainHitDellayTime", RaceAIConfig.MainHitDellayTime);
    values.Read("AdditionalHitDellayTime", RaceAIConfig.AdditionalHitDellayTime);
}

}  // namespace Orvik
