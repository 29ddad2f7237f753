#pragma once

#include "engine/Core/Delegate.h"
#include "korvanta/InRace/RaceTriggerController.h"

namespace Korvanta {

// One checkpoint of the track: tells its manager, once, that the vehicle passed it.
class CheckpointController : public RaceTriggerController {
public:
    // Set by the checkpoint manager: the checkpoint's place in the track order and whom to tell.
    void Init(int index, Engine::Delegate<void(int)> onCheckpointIsTrigged);
    int Index() const { return _index; }

    // A checkpoint no manager has set up arms itself and tells nobody.
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    int _index = 0;
    Engine::Delegate<void(int)> _onCheckpointIsTrigged;
};

}  // namespace Korvanta
