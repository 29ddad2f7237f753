#pragma once

#include <cstdint>
#include <string>

#include "engine/Addressables/AssetReference.h"
#include "korvanta/SaveSystem/SaveableScriptableObject.h"
#include "korvanta/ScriptableObjects/CameraDistanceType.h"
#include "korvanta/ScriptableObjects/VehicleBodyType.h"

namespace Korvanta {

// One vehicle of the garage: what a designer sets, and whether the player has unlocked it.
class VehicleDatabaseSO : public SaveableScriptableObject {
public:
    const std::string& CarName() const { return carName; }
    const Engine::AssetReference& AssetReference() const { return assetReference; }  // the vehicle's template
    const Engine::AssetReference& CarThumbnail() const { return carDefaultThumbnail; }  // atlased sprite
    Korvanta::VehicleBodyType VehicleBodyType() const { return vehicleBodyType; }
    std::int32_t RequiredAdCountToUnlock() const { return requiredAdCountToUnlock; }
    Korvanta::CameraDistanceType CameraDistanceType() const { return cameraDistanceType; }
    bool ManualCameraDistance() const { return manualCameraDistance; }
    float CameraDistance() const { return cameraDistance; }

    bool IsUnlocked() const { return isUnlocked; }
    std::int32_t WatchedAdCount() const { return watchedAdCount; }

    // One more rewarded video watched towards the unlock (not saved here).
    void WatchedAnAd();
    // Unlocking reports the unlock to analytics (once per device and count, by the analytics record).
    void SetUnlockStatus(bool value);

    bool IsDefault() const override { return !isUnlocked && watchedAdCount == 0; }
    void SetToDefaultValues() override;

    SaveJson WriteSaveJson() const override;
    void ReadSaveJson(const nlohmann::json& data, SaveReadContext& context) override;
    // "id", "iu" when unlocked, "wa" when not 0.
    static const SaveContract<VehicleDatabaseSO>& SaveMembers();

    void LoadEditorValues(const nlohmann::json& data) override;

private:
    // editor
    std::string carName;
    Engine::AssetReference assetReference;
    Engine::AssetReference carDefaultThumbnail;
    Korvanta::VehicleBodyType vehicleBodyType = Korvanta::VehicleBodyType::B;
    std::int32_t requiredAdCountToUnlock = 0;
    Korvanta::CameraDistanceType cameraDistanceType = Korvanta::CameraDistanceType::Close;
    bool manualCameraDistance = false;
    float cameraDistance = 0;  // metres from the vehicle, used when manualCameraDistance is set

    // saved
    bool isUnlocked = false;
    std::int32_t watchedAdCount = 0;
};

}  // namespace Korvanta
