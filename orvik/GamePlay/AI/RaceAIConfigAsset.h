#pragma once

#include "orvik/GamePlay/AI/BaseAIConfigAsset.h"
#include "orvik/GamePlay/AI/RaceAIConfig.h"

namespace Orvik {

// A data asset for the race driver: the common configuration (member "AIConfig") and its own
// (member "RaceAIConfig").
class RaceAIConfigAsset : public BaseAIConfigAsset {
public:
    // Designer-set.
    Orvik::RaceAIConfig RaceAIConfig;

    void LoadEditorValues(const nlohmann::json& data) override;
};

}  // namespace Orvik
