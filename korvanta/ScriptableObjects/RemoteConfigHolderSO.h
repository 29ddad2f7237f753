#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Objects/Ref.h"
#include "korvanta/ScriptableObjects/RemoteConfigSO.h"

namespace Korvanta {

// The remotely configurable settings, found by key.
class RemoteConfigHolderSO : public Engine::ScriptableObject {
public:
    // Indexes the variables by key (a repeated key: the later one wins) and puts each at its default.
    void Init();
    bool TryGetByKey(const std::string& key, RemoteConfigBaseSO*& variable);

    // The value of the variable under the key. A missing key, or a variable of another type, is a
    // content fault: one error line, and the type's zero value.
    template <class T>
    T GetValue(const std::string& key) {
        RemoteConfigBaseSO* variable = nullptr;
        if (!TryGetByKey(key, variable)) {
            Engine::Log::Error("Remote configuration has no value \"" + key + "\"");
            return T{};
        }
        auto* typed = dynamic_cast<RemoteConfigSO<T>*>(variable);
        if (!typed) {
            Engine::Log::Error("Remote configuration value \"" + key + "\" is of another type");
            return T{};
        }
        return typed->GetValue();
    }

    const std::vector<Engine::Ref<RemoteConfigBaseSO>>& RemoteConfigVariables() const { return remoteConfigVariables; }

    void LoadEditorValues(const nlohmann::json& data) override;

private:
    // editor
    std::vector<Engine::Ref<RemoteConfigBaseSO>> remoteConfigVariables;
    // run time; built by Init, or at the first look-up when nothing has called Init yet
    std::map<std::string, Engine::Ref<RemoteConfigBaseSO>> fastRuntimeData;
    bool _initialised = false;
};

}  // namespace Korvanta
