#pragma once

#include "korvanta/InRace/RaceTriggerController.h"

namespace Korvanta {

// An out-of-bounds zone: raises OutOfBoundaries(id, true, waitTime) when the vehicle enters and
// (id, false, waitTime) when it leaves, and is armed again for the next entry.
class RaceGameOverPointController : public RaceTriggerController {
public:
    // Designer-set.
    int id = -1;            // which zone, for the HUD's countdown
    float waitTime = 2.0f;  // seconds the HUD counts down before the vehicle is put back

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
};

}  // namespace Korvanta
