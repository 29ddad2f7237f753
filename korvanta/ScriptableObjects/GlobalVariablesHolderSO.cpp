/*
 * Keeps the player's settings within what the content offers and ties them to the save text.
 * Stored values pass through the contract in SaveMembers, and ClampLoadedValues then repairs an
 * index that the vehicle list or the preset count cannot hold. SelectedVehicleId checks again on
 * each read, because the setter takes any value. Both checks share VehicleCount and the flag that
 * limits the warnings.
 */
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"

#include "engine/Storage/EditorValues.h"
#include "engine/Storage/Resources.h"
#include "korvanta/ScriptableObjects/AllVehiclesHolderSO.h"

namespace Korvanta {

GlobalVariablesHolderSO* GlobalVariablesHolderSO::Instance() {
    static Engine::Ref<GlobalVariablesHolderSO> instance;
    // An empty reference is tried again on the next call, so a failed load is not remembered.
    if (!instance) instance = Engine::Resources::Load<GlobalVariablesHolderSO>("GlobalVariablesHolderSO");
    return instance.Get();
}

namespace {

// Vehicles the selected index may point at; 0 when the vehicle list is not there to ask.
std::size_t VehicleCount() {
    AllVehiclesHolderSO* vehicles = AllVehiclesHolderSO::Instance();
    if (!vehicles) return 0;
    // The run-time list is empty until the vehicles database has been reset, so the editor items
    // stand in for it until then.
    return vehicles->VehicleDatabases().empty() ? vehicles->Items().size() : vehicles->VehicleDatabases().size();
}

}  // namespace

std::uint32_t GlobalVariablesHolderSO::SelectedVehicleId() const {
    const std::size_t count = VehicleCount();
    // With a count of 0 there is nothing to compare with, so the index is returned unchecked.
    if (count == 0 || _selectedVehicleId < count) return _selectedVehicleId;
    // Getters may run often, so the flag holds the warning to one. The stored index stays as it
    // is: with 3 vehicles an index of 5 reads as 0 but is still 5 in the member.
    if (!_selectedVehicleWarned) {
        _selectedVehicleWarned = true;
        Engine::Log::Warning("GlobalVariablesHolderSO: selected vehicle " + std::to_string(_selectedVehicleId) +
                             " is not in the content (" + std::to_string(count) + " vehicles); the first is used");
    }
    return 0;
}

void GlobalVariablesHolderSO::SetToDefaultValues() {
    _qualityLevel = 1;
    _selectedVehicleId = 0;
    _isSoundsOn = true;
    // The flag is an asset of its own that this object only refers to, so it is reset through the
    // reference, if there is one.
    if (Common::BoolVariable* flag = isAppPlatformInited.Get()) flag->SetValue(false);
    SaveableDatabaseRootOnly<SaveableScriptableObject>::SetToDefaultValues();
}

const SaveContract<GlobalVariablesHolderSO>& GlobalVariablesHolderSO::SaveMembers() {
    static const auto contract =
        SaveContract<GlobalVariablesHolderSO>()
            .Include(SaveableDatabaseRootOnly<SaveableScriptableObject>::SaveMembers())
            .Bool("snd", &GlobalVariablesHolderSO::_isSoundsOn, SaveWrite::Always)
            .Int("ql", &GlobalVariablesHolderSO::_qualityLevel, SaveWrite::Always)
            .UInt("svi", &GlobalVariablesHolderSO::_selectedVehicleId, SaveWrite::WhenNotDefault);
    return contract;
}

SaveJson GlobalVariablesHolderSO::WriteSaveJson() const { return SaveMembers().Write(*this); }

void GlobalVariablesHolderSO::ReadSaveJson(const nlohmann::json& data, SaveReadContext& context) {
    SaveMembers().Read(*this, data, context);
}

void GlobalVariablesHolderSO::ClampLoadedValues() {
    // Cleared first, so that each load can warn again.
    _selectedVehicleWarned = false;
    // An unknown count must not wipe a good selection, so the index is replaced only when there
    // are vehicles to compare with.
    if (const std::size_t count = VehicleCount(); count > 0 && _selectedVehicleId >= count) {
        _selectedVehicleWarned = true;
        Engine::Log::Warning("Save: \"" + SaveKey + "\": selected vehicle " + std::to_string(_selectedVehicleId) +
                             " is not in the content (" + std::to_string(count) + " vehicles); the first is selected");
        _selectedVehicleId = 0;
    }
    if (_qualityLevel < 0 || _qualityLevel >= qualityLevelCount) {
        // Goes to the nearer end: with 3 presets, -2 becomes 0 and 7 becomes 2.
        const std::int32_t fixed = _qualityLevel < 0 ? 0 : qualityLevelCount - 1;
        Engine::Log::Warning("Save: \"" + SaveKey + "\": quality level " + std::to_string(_qualityLevel) +
                             " is outside the " + std::to_string(qualityLevelCount) + " presets; " +
                             std::to_string(fixed) + " is used");
        _qualityLevel = fixed;
    }
}

void GlobalVariablesHolderSO::LoadEditorValues(const nlohmann::json& data) {
    SaveableDatabaseRootOnly<SaveableScriptableObject>::LoadEditorValues(data);
    Engine::EditorValues values(*this, data);
    values.ReadAsset("remoteConfigHolder", remoteConfigHolder);
    values.ReadAsset("isAppPlatformInited", isAppPlatformInited);
    values.Read("maxRespawnCount", maxRespawnCount);
    values.Read("qualityLevelCount", qualityLevelCount);
    // At least one preset keeps the upper bound in ClampLoadedValues, the count minus one, from
    // falling below 0.
    if (qualityLevelCount < 1) qualityLevelCount = 1;
}

}  // namespace Korvanta
