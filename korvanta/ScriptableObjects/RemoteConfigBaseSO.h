#pragma once

#include <string>

#include "engine/Storage/ScriptableObject.h"

namespace Korvanta {

// One setting that the remote-configuration service can change; its editor default holds until then.
class RemoteConfigBaseSO : public Engine::ScriptableObject {
public:
    const std::string& Key() const { return key; }

    virtual void SetToDefaultValue() = 0;
    // The service's value as text.
    virtual void SetValue(const std::string& valueStringValue) = 0;

    void LoadEditorValues(const nlohmann::json& data) override;

protected:
    // editor
    std::string key;
};

}  // namespace Korvanta
