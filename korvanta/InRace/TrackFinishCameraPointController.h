#pragma once

#include "korvanta/InRace/RaceTriggerController.h"

namespace Korvanta {

// The finish-camera point: it only marks itself triggered. The race flow switches to the finish
// camera at every race end by itself.
class TrackFinishCameraPointController : public RaceTriggerController {
public:
    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Korvanta
