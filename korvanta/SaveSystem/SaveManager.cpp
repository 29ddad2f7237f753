/*
 * Loads, saves and imports a set of linked databases, each of which keeps its text under its own
 * key. LoadAll and SaveAll name the links by hand, while the combined form is driven by the table
 * in DatabaseMembers, which both the contract and the import walk. An import changes the stored
 * text but not the objects in memory, so LoadAll has to run before any further save, which would
 * otherwise write the old values over the imported ones.
 */
#include "korvanta/SaveSystem/SaveManager.h"

#include "engine/Core/Log.h"
#include "engine/Storage/EditorValues.h"
#include "engine/Storage/KeyValueStore.h"
#include "engine/Storage/Resources.h"
#include "korvanta/SaveSystem/SaveText.h"

namespace Korvanta {

namespace {
bool serializationDisabledForConditional = false;
}  // namespace

// The names belong to the combined text's format, so a renamed entry no longer matches text
// written earlier. A new entry covers writing, checking and import; LoadAll, SaveAll and
// LoadEditorValues each need their own line for it.
const std::vector<SaveManager::DatabaseMember>& SaveManager::DatabaseMembers() {
    static const std::vector<DatabaseMember> members = {
        {"gv", &SaveManager::globalVariables},   {"avh", &SaveManager::allVehiclesHolder},
        {"arh", &SaveManager::allRacesHolder},   {"grg", &SaveManager::garageSO},
        {"av", &SaveManager::analyticsVariables},
    };
    return members;
}

// An empty result is not remembered: while the ref is empty, the next call tries the load again.
SaveManager* SaveManager::Instance() {
    static Engine::Ref<SaveManager> instance;
    if (!instance) instance = Engine::Resources::Load<SaveManager>("SaveManagerSO");
    return instance.Get();
}

bool SaveManager::SerializationDisabledForConditional() { return serializationDisabledForConditional; }
void SaveManager::SetSerializationDisabledForConditional(bool value) { serializationDisabledForConditional = value; }

// A missing link is logged and skipped, so the remaining databases of LoadAll still get loaded.
void SaveManager::LoadOne(const DatabaseRef& database, const char* member) {
    if (SaveableDatabaseRootOnly_Base* db = database.Get()) {
        db->Load();
    } else {
        Engine::Log::Error(std::string("SaveManager: no database linked as \"") + member + "\"; not loaded");
    }
}

void SaveManager::SaveOne(const DatabaseRef& database, const char* member) {
    if (SaveableDatabaseRootOnly_Base* db = database.Get()) {
        db->SaveInstant();
    } else {
        Engine::Log::Error(std::string("SaveManager: no database linked as \"") + member + "\"; not saved");
    }
}

void SaveManager::LoadAll() {
    LoadAnalyticsVariables();
    LoadGlobalVariables();
    LoadAllVehiclesHolder();
    LoadAllRacesHolder();
    LoadGarageVariables();
}

void SaveManager::LoadAnalyticsVariables() { LoadOne(analyticsVariables, "analyticsVariables"); }
void SaveManager::LoadGlobalVariables() { LoadOne(globalVariables, "globalVariables"); }
void SaveManager::LoadAllVehiclesHolder() { LoadOne(allVehiclesHolder, "allVehiclesHolder"); }
void SaveManager::LoadAllRacesHolder() { LoadOne(allRacesHolder, "allRacesHolder"); }
void SaveManager::LoadGarageVariables() { LoadOne(garageSO, "garageSO"); }

void SaveManager::SaveAll() {
    SaveAnalyticsVariables();
    SaveGlobalVariables();
    SaveAllVehiclesHolder();
    SaveAllRacesHolder();
    SaveGarageVariables();
}

void SaveManager::SaveAnalyticsVariables() { SaveOne(analyticsVariables, "analyticsVariables"); }
void SaveManager::SaveGlobalVariables() { SaveOne(globalVariables, "globalVariables"); }
void SaveManager::SaveAllVehiclesHolder() { SaveOne(allVehiclesHolder, "allVehiclesHolder"); }
void SaveManager::SaveAllRacesHolder() { SaveOne(allRacesHolder, "allRacesHolder"); }
void SaveManager::SaveGarageVariables() { SaveOne(garageSO, "garageSO"); }

const SaveContract<SaveManager>& SaveManager::SaveMembers() {
    static const auto contract = [] {
        SaveContract<SaveManager> c;
        for (const auto& m : DatabaseMembers()) {
            auto field = m.field;
            c.Add(
                m.name,
                [field](const SaveManager& o) -> std::optional<SaveJson> {
                    const SaveableDatabaseRootOnly_Base* db = (o.*field).Get();
                    if (!db) return std::nullopt;
                    return db->WriteSaveJson();
                },
                // Reading a part never changes the database: it is only checked here, and the
                // import stores its text under the database's key.
                [field](SaveManager& o, const nlohmann::json& v, SaveReadContext& context) {
                    SaveableDatabaseRootOnly_Base* db = (o.*field).Get();
                    if (!db || context.apply) return;
                    // The fresh context leaves apply at its default, as ParseReadable does for its
                    // check, and carries the path along. A SaveFormatError thrown by the database
                    // passes up to the manager's own ParseReadable, which makes CanRead return
                    // false.
                    SaveReadContext check;
                    check.path = context.path;
                    db->ReadSaveJson(v, check);
                });
        }
        c.Include(SaveableDatabaseRootOnly<SaveableScriptableObject>::SaveMembers());
        return c;
    }();
    return contract;
}

SaveJson SaveManager::WriteSaveJson() const { return SaveMembers().Write(*this); }

void SaveManager::ReadSaveJson(const nlohmann::json& data, SaveReadContext& context) {
    SaveMembers().Read(*this, data, context);
}

// The inherited SaveInstant() also ends here, because it hands SaveDataString() to this overload:
// saving the manager writes the linked databases' current values under their own keys.
void SaveManager::SaveInstant(const std::string& json) {
    if (json.empty()) return;
    std::string error;
    // Must precede the split below, which takes only text that Parse has accepted.
    if (!CanRead(json, error)) {
        Engine::Log::Error("SaveManager: the combined save text cannot be imported: " + error + "; nothing stored");
        return;
    }
    // Split again in text order, so each part is stored with its members in the order they came.
    // A name given twice counts with its last value, as the check above read it.
    const auto members = SaveText::CompactMembers(json);
    // Slot d belongs to entry d of the table and points into `members`, so that list must outlive
    // the loops. For {"avh":X,"av":Y,"avh":Z} the slots end as null, Z, null, null, Y: two keys
    // are written and the other three keep their stored text. Unknown names match no slot and are
    // ignored.
    std::vector<const std::string*> parts(DatabaseMembers().size(), nullptr);
    for (const auto& [name, value] : members) {
        for (std::size_t d = 0; d < parts.size(); ++d) {
            if (name == DatabaseMembers()[d].name) parts[d] = &value;
        }
    }
    // All parts in one durable write: a kill never leaves an import half stored.
    Engine::KeyValueStore::Batch batch(Engine::KeyValueStore::Instance());
    // The batch lives until the function returns, so these writes have to stay inside its scope.
    for (std::size_t d = 0; d < parts.size(); ++d) {
        SaveableDatabaseRootOnly_Base* db = (this->*DatabaseMembers()[d].field).Get();
        if (db && parts[d]) db->SaveInstant(*parts[d]);
    }
}

// The strings are the field names in the asset's data, not the short names of the save text. The
// links must be read before LoadAll can reach the databases.
void SaveManager::LoadEditorValues(const nlohmann::json& data) {
    SaveableDatabaseRootOnly<SaveableScriptableObject>::LoadEditorValues(data);
    Engine::EditorValues values(*this, data);
    values.ReadAsset("globalVariables", globalVariables);
    values.ReadAsset("allVehiclesHolder", allVehiclesHolder);
    values.ReadAsset("allRacesHolder", allRacesHolder);
    values.ReadAsset("garageSO", garageSO);
    values.ReadAsset("analyticsVariables", analyticsVariables);
}

}  // namespace Korvanta
