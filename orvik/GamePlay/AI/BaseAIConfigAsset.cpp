/*
 * Reads the common driver configuration from the asset's AIConfig group, one member per key. The
 * drift asset calls this loader before reading its own group from the same content.
 */
#include "orvik/GamePlay/AI/BaseAIConfigAsset.h"

#include "engine/Storage/EditorValues.h"

namespace Orvik {

void BaseAIConfigAsset::LoadEditorValues(const nlohmann::json& data) {
    auto config = data.find("AIConfig");
    // Without the group the struct's defaults stay in force, for instance a top speed of 80 m/s
    // and a minimum of 6.
    if (config == data.end()) return;
    Engine::EditorValues values(*this, *config);
    values.Read("MaxSpeed", AIConfig.MaxSpeed);
    values.Read("MinSpeed", AIConfig.MinSpeed);
    values.Read("SetSteerAngleMultiplayer", AIConfig.SetSteerAngleMultiplayer);
    values.Read("OffsetToTargetPoint", AIConfig.OffsetToTargetPoint);
    values.Read("SpeedFactorToTargetPoint", AIConfig.SpeedFactorToTargetPoint);
    values.Read("OffsetTurnPrediction", AIConfig.OffsetTurnPrediction);
    values.Read("SpeedFactorToTurnPrediction", AIConfig.SpeedFactorToTurnPrediction);
    values.Read("LookAngleSppedFactor", AIConfig.LookAngleSppedFactor);
    values.Read("ReverseWaitTime", AIConfig.ReverseWaitTime);
    values.Read("ReverseTime", AIConfig.ReverseTime);
    values.Read("BetweenReverseTimeForReset", AIConfig.BetweenReverseTimeForReset);
}

}  // namespace Orvik
