#pragma once

#include <string>

#include "engine/Storage/ScriptableObject.h"
#include "korvanta/SaveSystem/SaveContract.h"

namespace Korvanta {

// Base of every saveable list item (a vehicle, a race category). A database list matches stored
// elements to its items by `id`, so within one list the ids are non-empty and unique.
class SaveableScriptableObject : public Engine::ScriptableObject {
public:
    virtual const std::string& ID() const { return id; }
    // Whether a reader could create this kind of item from stored text. No item of the game is.
    virtual bool IsDynamic() const { return false; }
    // The item equals its defaults and is left out of its list's text.
    virtual bool IsDefault() const { return true; }
    // Puts the saved members back to their defaults.
    virtual void SetToDefaultValues() {}

    // This item's saved members as one object of the save text.
    virtual SaveJson WriteSaveJson() const;
    // Populates this item in place from a stored element (see SaveReadContext for the two passes).
    virtual void ReadSaveJson(const nlohmann::json& data, SaveReadContext& context);

    // "id" (left out when unset) and "d" (only when dynamic, so never).
    static const SaveContract<SaveableScriptableObject>& SaveMembers();

    void LoadEditorValues(const nlohmann::json& data) override;

protected:
    // editor
    std::string id;
};

}  // namespace Korvanta
