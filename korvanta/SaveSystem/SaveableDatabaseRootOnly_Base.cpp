#include "korvanta/SaveSystem/SaveableDatabaseRootOnly_Base.h"

#include "engine/Core/Log.h"
#include "engine/Storage/KeyValueStore.h"
#include "korvanta/Helper/CoroutineHelper.h"
#include "korvanta/SaveSystem/SaveText.h"
#include "korvanta/ScriptableObjects/EditorValues.h"

namespace Korvanta {

std::string SaveableDatabaseRootOnly_Base::SaveDataString() const { return SaveText::Dump(WriteSaveJson()); }

void SaveableDatabaseRootOnly_Base::SaveInstant() { SaveInstant(SaveDataString()); }

void SaveableDatabaseRootOnly_Base::SaveInstant(const std::string& json) {
    if (SaveKey.empty()) {
        Engine::Log::Error("Save: database \"" + GetName() + "\" has no save key; nothing written");
        return;
    }
    Engine::KeyValueStore::Instance().SetString(SaveKey, json);
}

void SaveableDatabaseRootOnly_Base::SaveAtEndOfTheFrame() {
    if (_pendingSave.IsRunning()) return;
    if (!Helper::CoroutineHelper::Instance()) {
        SaveInstant();
        return;
    }
    _pendingSave = Helper::CoroutineHelper::_StartCoroutine(SaveAtEndOfFrameRoutine(this));
    if (!_pendingSave.IsValid()) SaveInstant();
}

Engine::Routine SaveableDatabaseRootOnly_Base::SaveAtEndOfFrameRoutine(Engine::Ref<SaveableDatabaseRootOnly_Base> database) {
    co_await Engine::WaitForEndOfFrame{};
    if (SaveableDatabaseRootOnly_Base* db = database.Get()) {
        db->_pendingSave = {};
        db->SaveInstant();
    }
}

std::string SaveableDatabaseRootOnly_Base::GetSaveValue() const {
    auto& store = Engine::KeyValueStore::Instance();
    return store.GetString(SaveKey, "");
}

void SaveableDatabaseRootOnly_Base::Load() {
    if (setToDefaultOnLoad) SetToDefaultValues();
    auto& store = Engine::KeyValueStore::Instance();
    std::optional<std::string> data;
    if (!SaveKey.empty() && store.HasKey(SaveKey)) data = store.GetString(SaveKey, "");
    LoadText(data, true);
}

void SaveableDatabaseRootOnly_Base::Load(const std::string& data) {
    if (setToDefaultOnLoad) SetToDefaultValues();
    LoadText(data, false);
}

void SaveableDatabaseRootOnly_Base::LoadJsonData(const std::string& data) { LoadText(data, false); }

bool SaveableDatabaseRootOnly_Base::CanRead(const std::string& data, std::string& error) {
    return ParseReadable(data, error).has_value();
}

std::optional<nlohmann::json> SaveableDatabaseRootOnly_Base::ParseReadable(const std::string& data,
                                                                          std::string& error) {
    auto parsed = SaveText::Parse(data, error);
    if (!parsed) {
        error = "not valid JSON (" + error + ")";
        return std::nullopt;
    }
    try {
        SaveReadContext check;
        ReadSaveJson(*parsed, check);
    } catch (const SaveFormatError& e) {
        error = std::string("wrong shape at ") + e.what();
        return std::nullopt;
    }
    return parsed;
}

void SaveableDatabaseRootOnly_Base::LoadText(const std::optional<std::string>& data, bool fromStore) {
    if (data && !data->empty()) {
        std::string error;
        auto parsed = ParseReadable(*data, error);
        if (parsed) {
            SaveReadContext apply;
            apply.apply = true;
            ReadSaveJson(*parsed, apply);
            if (apply.droppedItems > 0) {
                Engine::Log::Warning("Save: \"" + SaveKey + "\": " + std::to_string(apply.droppedItems) +
                                     " stored item(s) match no item of the content and were dropped");
            }
            ClampLoadedValues();
        } else {
            std::string line = "Save: the text under \"" + SaveKey + "\" cannot be read: " + error;
            if (fromStore) {
                line += "; nothing was read from it and the text is kept under \"" +
                        KeepUnreadableText(*data) + "\"";
            }
            Engine::Log::Error(line);
        }
    }
    OnDataLoaded();
}

std::string SaveableDatabaseRootOnly_Base::KeepUnreadableText(const std::string& text) {
    auto& store = Engine::KeyValueStore::Instance();
    // An earlier unreadable text still kept aside is not overwritten by a different one; the same
    // text found again at a later start is kept only once.
    std::string sideKey = SaveKey + ".corrupt";
    for (int n = 2; store.HasKey(sideKey); ++n) {
        if (store.GetString(sideKey, "") == text) return sideKey;
        sideKey = SaveKey + ".corrupt." + std::to_string(n);
    }
    store.SetString(sideKey, text);
    return sideKey;
}

void SaveableDatabaseRootOnly_Base::LoadEditorValues(const nlohmann::json& data) {
    EditorValues values(*this, data);
    values.Read("SaveKey", SaveKey);
    values.Read("setToDefaultOnLoad", setToDefaultOnLoad);
}

}  // namespace Korvanta
