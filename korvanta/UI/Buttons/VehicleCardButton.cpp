/*
 * Fills a vehicle card and reports its clicks by index. Init stores the index, vehicle and
 * callback, then asks for the picture and sets the lock. SetLockPanel can be called again when the
 * vehicle's lock changes, while the selection frame is left to the owner and is not touched by
 * Init.
 */
#include "korvanta/UI/Buttons/VehicleCardButton.h"

#include "engine/Objects/SceneObject.h"
#include "korvanta/ScriptableObjects/VehicleDatabaseSO.h"
#include "korvanta/UI/SpriteUIAddressableAtlas.h"

namespace Korvanta {

void VehicleCardButton::Init(std::uint32_t index, VehicleDatabaseSO* vehicleDatabase, OnVehicleSelected onVehicleSelected) {
    ButtonController::Init();
    _index = index;
    _vehicleDatabase = vehicleDatabase;
    _onVehicleSelected = onVehicleSelected;
    if (UI::SpriteUIAddressableAtlas* picture = carThumbnail.Get(); picture && vehicleDatabase) picture->Init(vehicleDatabase->CarThumbnail(), "Object");
    SetLockPanel();
}

void VehicleCardButton::SetLockPanel() {
    const VehicleDatabaseSO* vehicle = _vehicleDatabase.Get();
    // Without a vehicle the lock is hidden, as it is for an unlocked one.
    if (lockPanel) lockPanel->SetActive(vehicle && !vehicle->IsUnlocked());
}

void VehicleCardButton::SetSelected() {
    if (selectedImage) selectedImage->SetActive(true);
}

void VehicleCardButton::SetNotSelected() {
    if (selectedImage) selectedImage->SetActive(false);
}

void VehicleCardButton::OnClick() {
    PlayDefaultClickSound();
    if (_onVehicleSelected && _onVehicleSelected.IsTargetAlive()) _onVehicleSelected(_index);
}

void VehicleCardButton::OnDisable() {
    if (UI::SpriteUIAddressableAtlas* picture = carThumbnail.Get()) picture->ReleaseAddressable();
}

}  // namespace Korvanta
