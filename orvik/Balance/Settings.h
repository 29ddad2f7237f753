#pragma once

#include "engine/Storage/ScriptableObject.h"
#include "orvik/Balance/GameSettings.h"
#include "orvik/Balance/ResourcesSettings.h"

namespace Orvik {

// Root of the vehicle package's settings, the data asset "Settings".
class Settings : public Engine::ScriptableObject {
public:
    static constexpr const char* AssetName = "Settings";

    // Designer-set.
    Orvik::GameSettings GameSettings;
    Orvik::ResourcesSettings ResourcesSettings;

    void LoadEditorValues(const nlohmann::json& data) override;
};

}  // namespace Orvik
