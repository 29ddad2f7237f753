#pragma once

#include "engine/CameraRig/CameraBlendDefinition.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "korvanta/Interface/IInit.h"

namespace Engine {
class CameraBrain;
class VirtualCamera;
}

namespace Korvanta::Camera {

class FreeLookInput;

// The additive track's finish camera: on the hub's ActivateTrackFinishCamera (any race end) the
// brain cuts to it, it frames the player's car at priority 11 (above every other camera) and the
// player may orbit it by free look. An extra chance (the hub's Respawn(true)) gives the race camera
// back: the finish camera drops to the priority it rested at, free look goes off, and the brain
// blends again as it did before the cut.
//
// The additive track's root calls Init, and OnDisableInit when it is disabled.
class TrackFinishCameraController : public Engine::Component, public IInit {
public:
    static constexpr int ActivePriority = 11;

    // Editor-set.
    Engine::Ref<Engine::VirtualCamera> virtualCamera;
    Engine::Ref<FreeLookInput> freeLookInput;  // on an object that starts inactive

    // Takes the brain from the main camera, remembers the finish camera's resting priority and
    // subscribes to the hub's ActivateTrackFinishCamera and Respawn.
    void Init() override;
    void OnDisableInit();

    // Hub handlers.
    void OnActivateTrackFinishCamera();
    void OnRespawn(bool isExtraChance);

    bool IsActive() const { return _isActive; }
    Engine::CameraBrain* CameraRigBrain() const { return _cameraRigBrain.Get(); }

    void OnDestroy() override;

private:
    void DeactivateTrackFinishCamera();

    // Run time.
    Engine::Ref<Engine::CameraBrain> _cameraRigBrain;
    int _restingPriority = 0;
    Engine::CameraBlendDefinition _blendBeforeCut;
    bool _isActive = false;
};

}  // namespace Korvanta::Camera
