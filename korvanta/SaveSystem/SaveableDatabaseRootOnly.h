#pragma once

#include <string>
#include <vector>

#include "engine/Objects/Ref.h"
#include "engine/Storage/EditorValues.h"
#include "korvanta/SaveSystem/SaveableDatabaseRootOnly_Base.h"
#include "korvanta/SaveSystem/SaveableScriptableObject.h"

namespace Korvanta {

// A database whose saved state is a list of items ("it"), matched by id when read.
template <class T>
class SaveableDatabaseRootOnly : public SaveableDatabaseRootOnly_Base {
    static_assert(std::is_base_of_v<SaveableScriptableObject, T>);

public:
    const std::vector<Engine::Ref<T>>& Items() const { return items; }

    // The first item whose id equals the text exactly, or null.
    T* FindItemById(const std::string& itemId) const {
        for (const auto& ref : items) {
            if (T* item = ref.Get(); item && item->ID() == itemId) return item;
        }
        return nullptr;
    }

    // The base reset, then, when set, every item's reset in list order.
    void SetToDefaultValues() override {
        SaveableDatabaseRootOnly_Base::SetToDefaultValues();
        if (!setDefaultValuesList) return;
        for (const auto& ref : items) {
            if (T* item = ref.Get()) item->SetToDefaultValues();
        }
    }

    static const SaveContract<SaveableDatabaseRootOnly>& SaveMembers() {
        static const auto contract = SaveContract<SaveableDatabaseRootOnly>().template Items<T>(
            "it", &SaveableDatabaseRootOnly::items);
        return contract;
    }

    SaveJson WriteSaveJson() const override { return SaveMembers().Write(*this); }
    void ReadSaveJson(const nlohmann::json& data, SaveReadContext& context) override {
        SaveMembers().Read(*this, data, context);
    }

    void LoadEditorValues(const nlohmann::json& data) override {
        SaveableDatabaseRootOnly_Base::LoadEditorValues(data);
        Engine::EditorValues values(*this, data);
        values.ReadAssets("items", items);
        values.Read("setDefaultValuesList", setDefaultValuesList);
    }

protected:
    // editor
    std::vector<Engine::Ref<T>> items;
    bool setDefaultValuesList = false;
};

}  // namespace Korvanta
