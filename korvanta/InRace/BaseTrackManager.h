#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "korvanta/Interface/IInit.h"
#include "korvanta/Interface/IUpdateInit.h"

namespace Korvanta {

class AdditiveTrackManager;
class BaseTrackReferenceManager;
class VehicleManager;

// Root of a base track scene. It announces itself when enabled; the race flow then calls Init, and
// UpdateInit every frame. It starts the vehicle's spawn once the additive track scene (with the start
// point) has announced itself, and initialises the vehicle when it appears.
class BaseTrackManager : public Engine::Component, public IInit, public IUpdateInit {
public:
    // Designer-set.
    Engine::Ref<BaseTrackReferenceManager> baseTrackReferenceManager;

    void OnEnable() override;
    void OnDisable() override;

    // Registers the scene's references and vehicle spawner and tells the game which place it is in.
    void Init() override;
    // The vehicle's stuck and upside-down checks; deltaTime: seconds, scaled frame time.
    void UpdateInit(float deltaTime) override;

    // The stored vehicle: null until one has spawned, or once it is destroyed.
    Korvanta::VehicleManager* VehicleManager() const { return _vehicleManager.Get(); }

private:
    void OnAdditiveTrackSceneLoaded(AdditiveTrackManager* additiveTrackManager);
    void OnVehicleSpawned(Korvanta::VehicleManager* vehicleManager);

    // Run-time state.
    Engine::Ref<Korvanta::VehicleManager> _vehicleManager;
};

}  // namespace Korvanta
