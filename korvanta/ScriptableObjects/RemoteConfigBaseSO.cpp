/*
 * Reads the key shared by all remote settings; derived loaders call this first.
 */
#include "korvanta/ScriptableObjects/RemoteConfigBaseSO.h"

#include "engine/Storage/EditorValues.h"

namespace Korvanta {

void RemoteConfigBaseSO::LoadEditorValues(const nlohmann::json& data) {
    Engine::EditorValues(*this, data).Read("key", key);
}

}  // namespace Korvanta
