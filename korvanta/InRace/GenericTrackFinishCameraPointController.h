#pragma once

#include "korvanta/InRace/GenericRaceTriggerController.h"

namespace Korvanta {

// A finish-camera point that says so in the log and switches to the finish camera once.
class GenericTrackFinishCameraPointController : public GenericRaceTriggerController {
public:
    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Korvanta
