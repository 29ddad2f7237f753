/*
 * Reads the key under which RemoteConfigHolderSO indexes the setting; an absent member leaves the
 * key as constructed.
 */
#include "korvanta/ScriptableObjects/RemoteConfigBaseSO.h"

#include "korvanta/ScriptableObjects/EditorValues.h"

namespace Korvanta {

void RemoteConfigBaseSO::LoadEditorValues(const nlohmann::json& data) {
    EditorValues(*this, data).Read("key", key);
}

}  // namespace Korvanta
