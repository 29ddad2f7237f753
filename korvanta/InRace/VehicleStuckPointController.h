#pragma once

#include "korvanta/InRace/RaceTriggerController.h"

namespace Korvanta {

// A stuck trap: raises VehicleIsStuck once, as if the vehicle had stood stuck.
class VehicleStuckPointController : public RaceTriggerController {
public:
    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Korvanta
