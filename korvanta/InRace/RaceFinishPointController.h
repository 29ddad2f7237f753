#pragma once

#include "korvanta/InRace/RaceTriggerController.h"

namespace Korvanta {

// The finish point: raises RaceFinish(true, Win) once.
class RaceFinishPointController : public RaceTriggerController {
public:
    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Korvanta
