#pragma once

#include "korvanta/InRace/GenericRaceTriggerController.h"

namespace Korvanta {

// An objective point that says so in the log: raises RaceObjectiveCompleted once.
class GenericRaceObjectivePointController : public GenericRaceTriggerController {
public:
    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Korvanta
