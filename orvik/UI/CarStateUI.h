#pragma once

#include "engine/Objects/Ref.h"
#include "orvik/GamePlay/PlayerControl/InitializePlayer.h"

namespace Engine {
class Text;
}

namespace Orvik::UI {

// The player's speed readout: the bound vehicle's speed in the package's unit, refreshed every
// UpdateSpeedTime seconds of game time.
class CarStateUI : public InitializePlayer {
public:
    // Designer-set.
    float UpdateSpeedTime = 0.2f;  // seconds of scaled time between refreshes; 0 refreshes every frame
    Engine::Ref<Engine::Text> CurrentSpeedText;
    Engine::Ref<Engine::Text> MeasurementUnits;

    // Run-time state.
    float UpdateSpeedTimer = 0;  // seconds to the next refresh

    bool Initialize(VehicleController* vehicle) override;
    void Uninitialize() override;

    void Awake() override;
    void Update() override;
};

}  // namespace Orvik::UI
