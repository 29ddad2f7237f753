#pragma once

#include "engine/Storage/ScriptableObject.h"
#include "orvik/GamePlay/AI/BaseAIConfig.h"

namespace Orvik {

// A data asset holding one computer driver configuration (member "AIConfig" of its content file).
class BaseAIConfigAsset : public Engine::ScriptableObject {
public:
    // Designer-set.
    BaseAIConfig AIConfig;

    void LoadEditorValues(const nlohmann::json& data) override;
};

}  // namespace Orvik
