#pragma once

#include <cstdint>

#include "engine/Storage/ScriptableObject.h"

namespace Korvanta {

// One graphics preset the player can choose (a plain data asset, not saved): the engine's quality
// level it selects and whether the picture is post-processed.
class QualityLevelSO : public Engine::ScriptableObject {
public:
    std::int32_t GraphicQualityLevel() const { return graphicQualityLevel; }  // engine quality level index
    bool UsePostProcessingVolume() const { return usePostProcessingVolume; }

    void LoadEditorValues(const nlohmann::json& data) override;

private:
    // editor
    std::int32_t graphicQualityLevel = 0;
    bool usePostProcessingVolume = false;
};

}  // namespace Korvanta
