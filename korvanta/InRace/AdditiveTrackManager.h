#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "korvanta/Interface/IInit.h"

namespace Engine {
class Transform;
}

namespace Korvanta {

class CheckpointManager;
namespace Camera {
class TrackCinematicController;
class TrackFinishCameraController;
}

// Root of a race's additive track scene: the start point, the checkpoints and the race's own
// cameras. It announces itself when enabled (the loading popup completes on it, the race flow
// initialises it, the base scene's root spawns the vehicle at its start point) and notes when the
// loading popup has gone, so that the intro starts only over a visible track.
class AdditiveTrackManager : public Engine::Component, public IInit {
public:
    // Designer-set.
    Engine::Ref<Engine::Transform> startPoint;  // where the vehicle is spawned
    Engine::Ref<Korvanta::CheckpointManager> checkpointManager;
    Engine::Ref<Camera::TrackCinematicController> trackCinematicController;
    Engine::Ref<Camera::TrackFinishCameraController> trackFinishCameraController;

    void OnEnable() override;
    void OnDisable() override;

    // Sets up the intro, the checkpoints and the finish camera, in this order, then starts the intro
    // if loading is done.
    void Init() override;

    Engine::Transform* StartPoint() const { return startPoint.Get(); }
    Korvanta::CheckpointManager* CheckpointManager() const { return checkpointManager.Get(); }
    // Run-time state: the loading popup has hidden since this scene arrived.
    bool IsLoadingDone() const { return _isLoadingDone; }

private:
    void OnLoadingPopupHide();

    bool _isLoadingDone = false;
};

}  // namespace Korvanta
