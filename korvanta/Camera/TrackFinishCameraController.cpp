/*
 * Switches the rig to the finish camera and back by changing three things together: the camera's
 * priority, the brain's default blend and the free look input. Activation saves the blend it
 * replaces, while the resting priority is saved once in Init. Deactivation puts both back, and
 * _isActive tells whether there is anything to undo.
 */
#include "korvanta/Camera/TrackFinishCameraController.h"

#include "engine/CameraRig/CameraBrain.h"
#include "engine/CameraRig/VirtualCamera.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
#include "korvanta/Camera/FreeLookInput.h"
#include "korvanta/Core/EventManager.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/PlayerControl/GameController.h"

namespace Korvanta::Camera {

void TrackFinishCameraController::Init() {
    Engine::Camera* main = Engine::Camera::Main();
    _cameraRigBrain = main ? main->GetComponent<Engine::CameraBrain>() : nullptr;
    // Must be read while the camera is at rest, because this is the priority
    // DeactivateTrackFinishCamera restores.
    if (Engine::VirtualCamera* vcam = virtualCamera.Get()) _restingPriority = vcam->priority;
    OnDisableInit();  // a second Init must not double the handlers
    EventManager::OnActivateTrackFinishCamera.Add({this, &TrackFinishCameraController::OnActivateTrackFinishCamera});
    EventManager::OnRespawn.Add({this, &TrackFinishCameraController::OnRespawn});
}

void TrackFinishCameraController::OnDisableInit() {
    EventManager::OnActivateTrackFinishCamera.Remove({this, &TrackFinishCameraController::OnActivateTrackFinishCamera});
    EventManager::OnRespawn.Remove({this, &TrackFinishCameraController::OnRespawn});
}

void TrackFinishCameraController::OnDestroy() { OnDisableInit(); }

void TrackFinishCameraController::OnActivateTrackFinishCamera() {
    if (Engine::CameraBrain* brain = _cameraRigBrain.Get()) {
        // Only the first activation saves the blend. A repeat while active would save the cut
        // itself, and the brain would go on cutting after the camera is given back.
        if (!_isActive) _blendBeforeCut = brain->defaultBlend;
        brain->defaultBlend = Engine::CameraBlendDefinition::Cut();
    }
    Engine::VirtualCamera* vcam = virtualCamera.Get();
    if (vcam) {
        const Orvik::GameController* game = Orvik::GameController::Instance();
        Orvik::CarController* car = game ? game->PlayerCar1() : nullptr;
        // Without a player car the target is null: the camera still takes priority but has nothing
        // to follow.
        Engine::Transform* target = car ? car->GetTransform() : nullptr;
        vcam->follow = target;
        vcam->lookAt = target;
        vcam->priority = ActivePriority;
    }
    if (FreeLookInput* look = freeLookInput.Get()) {
        look->GetSceneObject()->SetActive(true);
        look->isActive = true;
    }
    _isActive = true;
}

void TrackFinishCameraController::OnRespawn(bool isExtraChance) {
    // Without the _isActive test, an extra chance with no finish shot before it would overwrite
    // the brain's blend with one that was never saved.
    if (isExtraChance && _isActive) DeactivateTrackFinishCamera();
}

void TrackFinishCameraController::DeactivateTrackFinishCamera() {
    if (Engine::VirtualCamera* vcam = virtualCamera.Get()) vcam->priority = _restingPriority;
    if (FreeLookInput* look = freeLookInput.Get()) {
        look->isActive = false;
        look->GetSceneObject()->SetActive(false);
    }
    // Restored in the same call as the priority, so the return to the race camera uses the old
    // blend and not the cut.
    if (Engine::CameraBrain* brain = _cameraRigBrain.Get()) brain->defaultBlend = _blendBeforeCut;
    _isActive = false;
}

}  // namespace Korvanta::Camera
