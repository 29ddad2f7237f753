#pragma once

#include <string>
#include <vector>

#include "engine/Objects/Ref.h"
#include "korvanta/SaveSystem/SaveableDatabaseRootOnly.h"

namespace Korvanta {

// The save root: references every database, loads them all at start-up in a fixed order, and
// imports a combined text by splitting it into the databases' keys. Its own key is never written.
class SaveManager : public SaveableDatabaseRootOnly<SaveableScriptableObject> {
public:
    // The asset "SaveManagerSO", loaded on first use. For immediate use only.
    static SaveManager* Instance();

    SaveableDatabaseRootOnly_Base* GlobalVariables() const { return globalVariables.Get(); }
    SaveableDatabaseRootOnly_Base* AllVehiclesHolder() const { return allVehiclesHolder.Get(); }
    SaveableDatabaseRootOnly_Base* AllRacesHolder() const { return allRacesHolder.Get(); }
    SaveableDatabaseRootOnly_Base* GarageSO() const { return garageSO.Get(); }
    SaveableDatabaseRootOnly_Base* AnalyticsVariables() const { return analyticsVariables.Get(); }

    // While true, members written only on that condition (the analytics record's keys) are left out.
    // Nothing in the game sets it.
    static bool SerializationDisabledForConditional();
    static void SetSerializationDisabledForConditional(bool value);

    // The analytics record first (the vehicles' reset reports the first vehicle's unlock once, so
    // the keys sent in earlier runs must already be there), then the global variables, the
    // vehicles, the races and the garage.
    void LoadAll();
    void LoadAnalyticsVariables();
    void LoadGlobalVariables();
    void LoadAllVehiclesHolder();
    void LoadAllRacesHolder();
    void LoadGarageVariables();

    void SaveAll();
    void SaveAnalyticsVariables();
    void SaveGlobalVariables();
    void SaveAllVehiclesHolder();
    void SaveAllRacesHolder();
    void SaveGarageVariables();

    using SaveableDatabaseRootOnly_Base::SaveInstant;
    // Import: a combined text ("gv", "avh", "arh", "grg", "av") is split and each part stored under
    // its database's key; the database objects are not changed. An empty text does nothing. A text
    // that is not valid JSON, or any part its database could not read, stores nothing at all.
    void SaveInstant(const std::string& json) override;

    SaveJson WriteSaveJson() const override;
    void ReadSaveJson(const nlohmann::json& data, SaveReadContext& context) override;
    static const SaveContract<SaveManager>& SaveMembers();

    void LoadEditorValues(const nlohmann::json& data) override;

private:
    using DatabaseRef = Engine::Ref<SaveableDatabaseRootOnly_Base>;
    // The database members of the combined form, in written order.
    struct DatabaseMember {
        const char* name;
        DatabaseRef SaveManager::*field;
    };
    static const std::vector<DatabaseMember>& DatabaseMembers();
    static void LoadOne(const DatabaseRef& database, const char* member);
    static void SaveOne(const DatabaseRef& database, const char* member);

    // editor
    DatabaseRef globalVariables;
    DatabaseRef allVehiclesHolder;
    DatabaseRef allRacesHolder;
    DatabaseRef garageSO;
    DatabaseRef analyticsVariables;
};

}  // namespace Korvanta
