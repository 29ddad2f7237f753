#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "korvanta/Interface/IInit.h"

namespace Korvanta {

class VehicleManager;

// The racing scene's holder of references for the track scenes, which cannot link into it: above
// all the vehicle of the race, taken when it announces itself. The first live instance to Init is
// the one others find.
class RacingReferenceManager : public Engine::Component, public IInit {
public:
    // The registered instance, or null when none is registered or it has been destroyed.
    static RacingReferenceManager* Instance();

    // Registers this instance unless a live one is registered already.
    void Init() override;

    // The race's vehicle: the last one that announced itself, null until one has (or once destroyed).
    Korvanta::VehicleManager* VehicleManager() const { return _vehicleManager.Get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnVehicleSpawned(Korvanta::VehicleManager* vehicleManager);

    // Run-time state.
    Engine::Ref<Korvanta::VehicleManager> _vehicleManager;
};

}  // namespace Korvanta
