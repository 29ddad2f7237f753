#pragma once

#include <cstdint>

#include "korvanta/ScriptableObjects/RemoteConfigSO.h"

namespace Korvanta {

class RemoteConfigIntSO : public RemoteConfigSO<std::int32_t> {
public:
    // A decimal integer; any other text keeps the current value, with a warning line.
    void SetValue(const std::string& valueStringValue) override;

    void LoadEditorValues(const nlohmann::json& data) override;
};

}  // namespace Korvanta
