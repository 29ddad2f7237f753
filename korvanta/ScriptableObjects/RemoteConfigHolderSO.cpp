/*
 * Indexes the linked settings by key and answers look-ups from that index. Each Init rebuilds it
 * and resets the linked variables, so remote values applied earlier are lost.
 */
#include "korvanta/ScriptableObjects/RemoteConfigHolderSO.h"

#include "engine/Storage/EditorValues.h"

namespace Korvanta {

void RemoteConfigHolderSO::Init() {
    fastRuntimeData.clear();
    for (const auto& ref : remoteConfigVariables) {
        if (RemoteConfigBaseSO* variable = ref.Get()) {
            fastRuntimeData[variable->Key()] = variable;
            variable->SetToDefaultValue();
        }
    }
    _initialised = true;
}

bool RemoteConfigHolderSO::TryGetByKey(const std::string& key, RemoteConfigBaseSO*& variable) {
    if (!_initialised) Init();
    auto it = fastRuntimeData.find(key);
    // An entry whose reference no longer resolves counts as missing, like an unknown key.
    variable = it == fastRuntimeData.end() ? nullptr : it->second.Get();
    return variable != nullptr;
}

void RemoteConfigHolderSO::LoadEditorValues(const nlohmann::json& data) {
    Engine::EditorValues(*this, data).ReadAssets("remoteConfigVariables", remoteConfigVariables);
}

}  // namespace Korvanta
