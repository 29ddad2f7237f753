#pragma once

#include <cstdint>
#include <string>

#include "engine/Objects/Ref.h"
#include "korvanta/Common/BoolVariable.h"
#include "korvanta/SaveSystem/SaveableDatabaseRootOnly.h"
#include "korvanta/ScriptableObjects/BaseSceneName.h"
#include "korvanta/ScriptableObjects/RaceCategory.h"
#include "korvanta/ScriptableObjects/RemoteConfigHolderSO.h"

namespace Korvanta {

// The player's settings (saved) and the game's run-time globals (never saved). Its own item list
// stays empty.
class GlobalVariablesHolderSO : public SaveableDatabaseRootOnly<SaveableScriptableObject> {
public:
    // The asset "GlobalVariablesHolderSO", loaded on first use. For immediate use only.
    static GlobalVariablesHolderSO* Instance();

    // saved
    bool IsSoundsOn() const { return _isSoundsOn; }
    void SetIsSoundsOn(bool value) { _isSoundsOn = value; }
    // Index into AllVehiclesHolderSO::VehicleDatabases(). An index outside the vehicle list (a save
    // from before the list was shortened, a bad set) reads 0, with one warning per load.
    std::uint32_t SelectedVehicleId() const;
    void SetSelectedVehicleId(std::uint32_t value) { _selectedVehicleId = value; }
    // Index of the quality preset.
    std::int32_t QualityLevel() const { return _qualityLevel; }
    void SetQualityLevel(std::int32_t value) { _qualityLevel = value; }

    // run time
    Korvanta::RaceCategory SelectedRaceCategory() const { return _selectedRaceCategory; }
    void SetSelectedRaceCategory(Korvanta::RaceCategory value) { _selectedRaceCategory = value; }
    Common::BaseSceneName CurrentSceneBaseName() const { return _currentSceneBaseName; }
    void SetCurrentSceneBaseName(Common::BaseSceneName value) { _currentSceneBaseName = value; }
    float FreeRoamStartTime() const { return _freeRoamStartTime; }  // seconds of free-roam play
    void SetFreeRoamStartTime(float seconds) { _freeRoamStartTime = seconds; }
    std::int32_t CurrentRespawnCount() const { return _currentRespawnCount; }
    void SetCurrentRespawnCount(std::int32_t value) { _currentRespawnCount = value; }
    std::int32_t MaxRespawnCount() const { return maxRespawnCount; }
    void SetMaxRespawnCount(std::int32_t value) { maxRespawnCount = value; }
    bool IsVehicleSelectedFromGarageInMainMenu() const { return _isVehicleSelectedFromGarageInMainMenu; }
    void SetIsVehicleSelectedFromGarageInMainMenu(bool value) { _isVehicleSelectedFromGarageInMainMenu = value; }
    bool IsRaceInfoTextActive() const { return _isRaceInfoTextActive; }
    void SetIsRaceInfoTextActive(bool value) { _isRaceInfoTextActive = value; }

    Common::BoolVariable* IsAppPlatformInited() const { return isAppPlatformInited.Get(); }
    RemoteConfigHolderSO* RemoteConfigHolder() const { return remoteConfigHolder.Get(); }
    std::int32_t QualityLevelCount() const { return qualityLevelCount; }

    void RefreshRespawnCount() { _currentRespawnCount = maxRespawnCount; }

    // Quality 1, first vehicle, sound on, app platform not ready, then the database reset.
    void SetToDefaultValues() override;
    void OnDataLoaded() override {}

    // A remotely configured value (the zero value, with an error line, when there is no holder).
    template <class T>
    T GetRemoteValue(const std::string& key) const {
        RemoteConfigHolderSO* holder = remoteConfigHolder.Get();
        if (!holder) {
            Engine::Log::Error("GlobalVariablesHolderSO: no remote configuration holder for \"" + key + "\"");
            return T{};
        }
        return holder->template GetValue<T>(key);
    }

    SaveJson WriteSaveJson() const override;
    void ReadSaveJson(const nlohmann::json& data, SaveReadContext& context) override;
    // "it", "snd" (always), "ql" (always), "svi" (when not 0).
    static const SaveContract<GlobalVariablesHolderSO>& SaveMembers();

    void LoadEditorValues(const nlohmann::json& data) override;

protected:
    void ClampLoadedValues() override;

private:
    // editor
    Engine::Ref<RemoteConfigHolderSO> remoteConfigHolder;
    Engine::Ref<Common::BoolVariable> isAppPlatformInited;
    std::int32_t maxRespawnCount = 3;
    std::int32_t qualityLevelCount = 3;  // presets the quality setting offers; a stored "ql" is kept inside

    // saved
    bool _isSoundsOn = true;
    std::uint32_t _selectedVehicleId = 0;
    std::int32_t _qualityLevel = 1;

    // run time
    mutable bool _selectedVehicleWarned = false;  // the out-of-range warning of this load was written
    Korvanta::RaceCategory _selectedRaceCategory = Korvanta::RaceCategory::Undefined;
    Common::BaseSceneName _currentSceneBaseName = Common::BaseSceneName::Showroom;
    float _freeRoamStartTime = 0;  // seconds
    std::int32_t _currentRespawnCount = 0;
    bool _isVehicleSelectedFromGarageInMainMenu = false;
    bool _isRaceInfoTextActive = false;
};

}  // namespace Korvanta
