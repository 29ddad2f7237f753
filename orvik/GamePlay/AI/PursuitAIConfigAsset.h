#pragma once

#include "orvik/GamePlay/AI/BaseAIConfigAsset.h"
#include "orvik/GamePlay/AI/PursuitAIConfig.h"

namespace Orvik {

// A data asset for the pursuit driver: the common configuration (member "AIConfig") and its own
// (member "PursuitAIConfig").
class PursuitAIConfigAsset : public BaseAIConfigAsset {
public:
    // Designer-set.
    Orvik::PursuitAIConfig PursuitAIConfig;

    void LoadEditorValues(const nlohmann::json& data) override;
};

}  // namespace Orvik
