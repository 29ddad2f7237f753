/*
 * Keeps a vehicle's unlock state and ad count, and moves them between memory, the save and the
 * editor data. Saving and loading share one member contract, so both use the same names. Unlocking
 * also reports to analytics with the count reached so far, so ads must be counted before the
 * unlock is set.
 */
#include "korvanta/ScriptableObjects/VehicleDatabaseSO.h"

#include "engine/Storage/EditorValues.h"
#include "korvanta/Analytics/AnalyticsManager.h"

namespace Korvanta {

// Only counts; nothing in this class compares the result with requiredAdCountToUnlock or unlocks
// the vehicle.
void VehicleDatabaseSO::WatchedAnAd() { ++watchedAdCount; }

// Passing false locks the vehicle again without a report and leaves the ad count as it was.
void VehicleDatabaseSO::SetUnlockStatus(bool value) {
    isUnlocked = value;
    if (!value) return;
    // Once per device: the fan-out keeps the key in the analytics record. Without a started fan-out
    // (a start-up that has not reached it) there is nobody to report to.
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        analytics->LogCarUnlock(ID(), watchedAdCount, CarUnlockAnalytics::car_unlocked);
    }
}

// Resets the same two fields that IsDefault tests; the designer's values stay.
void VehicleDatabaseSO::SetToDefaultValues() {
    SaveableScriptableObject::SetToDefaultValues();
    watchedAdCount = 0;
    isUnlocked = false;
}

// Built on the first call and shared by every vehicle. The short names are the save format:
// renaming one would leave values already saved under the old name unread.
const SaveContract<VehicleDatabaseSO>& VehicleDatabaseSO::SaveMembers() {
    static const auto contract = SaveContract<VehicleDatabaseSO>()
                                     .Include(SaveableScriptableObject::SaveMembers())
                                     .Bool("iu", &VehicleDatabaseSO::isUnlocked, SaveWrite::WhenNotDefault)
                                     .Int("wa", &VehicleDatabaseSO::watchedAdCount, SaveWrite::WhenNotDefault);
    return contract;
}

SaveJson VehicleDatabaseSO::WriteSaveJson() const { return SaveMembers().Write(*this); }

void VehicleDatabaseSO::ReadSaveJson(const nlohmann::json& data, SaveReadContext& context) {
    SaveMembers().Read(*this, data, context);
}

void VehicleDatabaseSO::LoadEditorValues(const nlohmann::json& data) {
    SaveableScriptableObject::LoadEditorValues(data);
    Engine::EditorValues values(*this, data);
    values.Read("carName", carName);
    values.Read("assetReference", assetReference);
    values.Read("carDefaultThumbnail", carDefaultThumbnail);
    // The data holds enumerator names, not numbers, so a new body type needs its own entry here.
    values.ReadEnum("vehicleBodyType", vehicleBodyType,
                    {{"B", Korvanta::VehicleBodyType::B},
                     {"C", Korvanta::VehicleBodyType::C},
                     {"D", Korvanta::VehicleBodyType::D},
                     {"SUV", Korvanta::VehicleBodyType::SUV},
                     {"Van", Korvanta::VehicleBodyType::Van},
                     {"Truck", Korvanta::VehicleBodyType::Truck}});
    values.Read("requiredAdCountToUnlock", requiredAdCountToUnlock);
    values.ReadEnum("cameraDistanceType", cameraDistanceType,
                    {{"Close", Korvanta::CameraDistanceType::Close},
                     {"Mid", Korvanta::CameraDistanceType::Mid},
                     {"Far", Korvanta::CameraDistanceType::Far}});
    values.Read("manualCameraDistance", manualCameraDistance);
    values.Read("cameraDistance", cameraDistance);
}

}  // namespace Korvanta
