#pragma once

#include "korvanta/InRace/GenericRaceTriggerController.h"

namespace Korvanta {

// A finish point that says so in the log: raises RaceFinish(true, Win) once.
class GenericRaceFinishPointController : public GenericRaceTriggerController {
public:
    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Korvanta
