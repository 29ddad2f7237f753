#pragma once

#include <vector>

#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "korvanta/Interface/IInit.h"

namespace Korvanta {

class ActiveRaceHolderSO;
class CheckpointController;

// The track's checkpoints in order: keeps the furthest one passed, stores its place as where the
// vehicle is put back, and finds the checkpoint nearest to a place for free roam.
class CheckpointManager : public Engine::Component, public IInit {
public:
    // Designer-set: the checkpoints in track order; the place in the list is the checkpoint's index.
    std::vector<Engine::Ref<CheckpointController>> checkpoints;

    // Numbers the checkpoints and has them report here.
    void Init() override;
    // Only a checkpoint beyond the furthest one passed counts: it becomes the respawn position and
    // raises Checkpoint(index). Going back through an earlier one changes nothing.
    void OnCheckpointIsTrigged(int index);
    // World position (metres) of the checkpoint nearest to `vehiclePosition` (the lowest index of
    // equally near ones); `vehiclePosition` itself when the track has no checkpoint.
    Engine::Vector3 GetNearestCheckpoint(const Engine::Vector3& vehiclePosition) const;

    // -1 until a checkpoint counts.
    int CurrentCheckpointIndex() const { return _currentCheckpointIndex; }

private:
    // Run-time state.
    int _currentCheckpointIndex = -1;
    Engine::Ref<ActiveRaceHolderSO> _activeRaceHolder;
};

}  // namespace Korvanta
