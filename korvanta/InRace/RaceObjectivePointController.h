#pragma once

#include "korvanta/InRace/RaceTriggerController.h"

namespace Korvanta {

// The objective point, passed before the finish counts: raises RaceObjectiveCompleted once.
class RaceObjectivePointController : public RaceTriggerController {
public:
    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Korvanta
