#pragma once

#include "korvanta/InRace/RaceTriggerController.h"

namespace Korvanta {

// A booster area: raises BoosterArea(true) when the vehicle first enters and BoosterArea(false)
// when it first leaves; the car turns the pair into its booster power.
class BoosterAreaController : public RaceTriggerController {
public:
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    bool _isExitTriggered = false;
};

}  // namespace Korvanta
