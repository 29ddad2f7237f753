#include "korvanta/SaveSystem/SaveableDatabaseRootOnly_Base.h"

#include <algorithm>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Storage/EditorValues.h"
#include "engine/Storage/KeyValueStore.h"
#include "korvanta/Helper/CoroutineHelper.h"
#include "korvanta/SaveSystem/SaveText.h"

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

namespace {
// run time, shared by every database: the databases waiting for this frame's end, in request
// order, and the one routine that saves them. A routine stopped with its runner no longer counts:
// the next request starts a new one, which also saves what the stopped one left waiting.
struct EndOfFrameSaves {
    std::vector<Engine::Ref<SaveableDatabaseRootOnly_Base>> waiting;
    Engine::RoutineHandle routine;

    bool IsWaiting(const SaveableDatabaseRootOnly_Base* database) const {
        return std::any_of(waiting.begin(), waiting.end(), [&](const auto& ref) { return ref.Get() == database; });
    }
};
EndOfFrameSaves& FrameSaves() {
    static EndOfFrameSaves saves;
    return saves;
}

// Taken out of the queue first: a save that asks for another end-of-frame save starts anew.
void SaveWaitingInOneWrite() {
    auto waiting = std::move(FrameSaves().waiting);
    FrameSaves().waiting.clear();
    Engine::KeyValueStore::Batch batch(Engine::KeyValueStore::Instance());
    for (const auto& ref : waiting) {
        if (SaveableDatabaseRootOnly_Base* db = ref.Get()) db->SaveInstant();
    }
}
}  // namespace

bool SaveableDatabaseRootOnly_Base::IsSavePending() const {
    const EndOfFrameSaves& saves = FrameSaves();
    return saves.routine.IsRunning() && saves.IsWaiting(this);
}

void SaveableDatabaseRootOnly_Base::SaveAtEndOfTheFrame() {
    if (IsSavePending()) return;
    EndOfFrameSaves& saves = FrameSaves();
    if (!Helper::CoroutineHelper::Instance()) {
        SaveInstant();
        return;
    }
    if (!saves.IsWaiting(this)) saves.waiting.emplace_back(this);
    if (saves.routine.IsRunning()) return;
    saves.routine = Helper::CoroutineHelper::_StartCoroutine(SaveAtEndOfFrameRoutine());
    if (saves.routine.IsValid()) return;
    // The runner would not take the routine (it is inactive): nothing waits, so write now.
    SaveWaitingInOneWrite();
}

Engine::Routine SaveableDatabaseRootOnly_Base::SaveAtEndOfFrameRoutine() {
    co_await Engine::WaitForEndOfFrame{};
    FrameSaves().routine = {};
    SaveWaitingInOneWrite();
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
    if (!parsed) return std::nullopt;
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
    Engine::EditorValues values(*this, data);
    values.Read("SaveKey", SaveKey);
    values.Read("setToDefaultOnLoad", setToDefaultOnLoad);
}

}  // namespace Korvanta
