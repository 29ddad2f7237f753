/*
 * Defines the saved members that saveable list items have in common, as one contract that both
 * writing and reading run through. A derived item such as RaceCategoryListHolderSO includes this
 * contract in its own and overrides both JSON methods, so that its longer contract runs instead.
 */
#include "korvanta/SaveSystem/SaveableScriptableObject.h"

#include "engine/Storage/EditorValues.h"

namespace Korvanta {

const SaveContract<SaveableScriptableObject>& SaveableScriptableObject::SaveMembers() {
    // Built on the first call and shared by all items, so the lambdas take the item as a parameter
    // and capture nothing.
    static const auto contract =
        SaveContract<SaveableScriptableObject>()
            .Text("id", &SaveableScriptableObject::id, SaveWrite::WhenNotDefault)
            .Add(
                "d",
                [](const SaveableScriptableObject& o) -> std::optional<SaveJson> {
                    // An empty optional means there is no value to write.
                    if (!o.IsDynamic()) return std::nullopt;
                    return SaveJson(true);
                },
                // "d" cannot be set from text: what an item is does not come from the save.
                [](SaveableScriptableObject&, const nlohmann::json&, SaveReadContext&) {});
    return contract;
}

SaveJson SaveableScriptableObject::WriteSaveJson() const { return SaveMembers().Write(*this); }

void SaveableScriptableObject::ReadSaveJson(const nlohmann::json& data, SaveReadContext& context) {
    SaveMembers().Read(*this, data, context);
}

void SaveableScriptableObject::LoadEditorValues(const nlohmann::json& data) {
    Engine::EditorValues values(*this, data);
    values.Read("id", id);
}

}  // namespace Korvanta
