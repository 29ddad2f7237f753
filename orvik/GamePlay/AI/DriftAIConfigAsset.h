#pragma once

#include "orvik/GamePlay/AI/BaseAIConfigAsset.h"
#include "orvik/GamePlay/AI/DriftAIConfig.h"

namespace Orvik {

// A data asset for the drift driver: the common configuration (member "AIConfig") and its own
// (member "DriftAIConfig").
class DriftAIConfigAsset : public BaseAIConfigAsset {
public:
    // Designer-set.
    Orvik::DriftAIConfig DriftAIConfig;

    void LoadEditorValues(const nlohmann::json& data) override;
};

}  // namespace Orvik
