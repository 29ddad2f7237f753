#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "korvanta/Interface/IEnableInit.h"
#include "korvanta/Interface/IInit.h"
#include "korvanta/Interface/ILateInit.h"

namespace Engine {
class CameraBrain;
}

namespace Korvanta::Camera {

class VehicleCameraController;

// The racing scene's cameras: owns the race camera and advances the camera brain once per frame,
// after every update of the frame, which runs the whole rig with its effects.
//
// The race flow (RacingManager) drives it:
//   Init()        from its own set-up (does nothing);
//   EnableInit()  when it is enabled, DisableInit() when it is disabled: the race camera subscribes
//                 to, or leaves, the hub's VehicleSpawned, ChangeCamera and CameraUnfollow;
//   LateInit()    every frame from its LateInit.
// The other camera moves of a race need no call from it: the finish camera cuts in on the hub's
// ActivateTrackFinishCamera, which the race flow raises on every race end, and gives the race camera
// back on Respawn(true), the extra chance; the intro cinematic starts from the additive track's
// root (TrackCinematicController).
class RacingCameraManager : public Engine::Component, public IInit, public Interface::IEnableInit, public ILateInit {
public:
    // Editor-set.
    Engine::Ref<VehicleCameraController> vehicleCameraController;
    Engine::Ref<Engine::CameraBrain> cameraRigBrain;  // on the main camera, set to update by hand

    Engine::CameraBrain* CameraRigBrain() const { return cameraRigBrain.Get(); }

    void Init() override;
    void EnableInit() override;
    void DisableInit() override;
    // One rig update while the brain is enabled and set to update by hand; a brain that updates
    // itself is left to do so.
    void LateInit() override;
};

}  // namespace Korvanta::Camera
