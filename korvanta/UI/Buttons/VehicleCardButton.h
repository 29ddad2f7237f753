#pragma once

#include <cstdint>

#include "engine/Core/Delegate.h"
#include "engine/Objects/Ref.h"
#include "korvanta/UI/Buttons/ButtonController.h"

namespace Engine {
class SceneObject;
}

namespace Korvanta {

class VehicleDatabaseSO;
namespace UI {
class SpriteUIAddressableAtlas;
}

// One vehicle's card in the garage's list: its picture, a lock while it is locked, a frame while it
// is the chosen one. A click tells the garage which vehicle it stands for.
class VehicleCardButton : public ButtonController {
public:
    using OnVehicleSelected = Engine::Delegate<void(std::uint32_t)>;

    // Designer-set.
    Engine::Ref<Engine::SceneObject> selectedImage;  // shown while the card is selected
    Engine::Ref<Engine::SceneObject> lockPanel;      // shown while the vehicle is locked
    Engine::Ref<UI::SpriteUIAddressableAtlas> carThumbnail;

    using ButtonController::Init;
    // `index`: the vehicle's place in the vehicle list.
    void Init(std::uint32_t index, VehicleDatabaseSO* vehicleDatabase, OnVehicleSelected onVehicleSelected);
    void SetLockPanel();
    void SetSelected();
    void SetNotSelected();
    // Click sound, then the garage hears the card's index.
    void OnClick() override;

    std::uint32_t Index() const { return _index; }
    VehicleDatabaseSO* Vehicle() const { return _vehicleDatabase.Get(); }

    // Also when it goes back to its pool: the picture is let go.
    void OnDisable() override;

private:
    // Run time.
    std::uint32_t _index = 0;
    Engine::Ref<VehicleDatabaseSO> _vehicleDatabase;
    OnVehicleSelected _onVehicleSelected;
};

}  // namespace Korvanta
