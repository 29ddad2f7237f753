#pragma once

#include <string>
#include <vector>

#include "engine/Storage/ScriptableObject.h"

namespace Korvanta {

// Settings of the offline visibility bake (content/data/CullingSettings_SO.json); the game never
// reads them.
class CullingSettings_SO : public Engine::ScriptableObject {
public:
    // editor: renderers drawn with these shaders (by name) are never culled
    std::vector<std::string> excludedShaders;

    const std::vector<std::string>& ExcludedShaders() const { return excludedShaders; }

    void LoadEditorValues(const nlohmann::json& data) override;
};

}  // namespace Korvanta
