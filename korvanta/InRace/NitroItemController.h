#pragma once

#include "korvanta/InRace/RaceTriggerController.h"

namespace Korvanta {

// A nitro pickup: the first pass of the vehicle collects its nitro through NitroItemCollected.
class NitroItemController : public RaceTriggerController {
public:
    // Designer-set.
    float boostAmountInSeconds = 1.0f;  // seconds of nitro handed out, >= 0

    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Korvanta
