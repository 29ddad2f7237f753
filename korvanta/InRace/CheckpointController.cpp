/*
 * Passes the vehicle's first contact on to the manager, with the index that Init stored.
 */
#include "korvanta/InRace/CheckpointController.h"

namespace Korvanta {

void CheckpointController::Init(int index, Engine::Delegate<void(int)> onCheckpointIsTrigged) {
    _index = index;
    _onCheckpointIsTrigged = std::move(onCheckpointIsTrigged);
}

void CheckpointController::OnTriggerEnter(Engine::Collider& other) {
    if (!Arm(other)) return;
    // The manager may be destroyed before its checkpoints, so the target is checked too.
    if (_onCheckpointIsTrigged && _onCheckpointIsTrigged.IsTargetAlive()) _onCheckpointIsTrigged(_index);
}

}  // namespace Korvanta
