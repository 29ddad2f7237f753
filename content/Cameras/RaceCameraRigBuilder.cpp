/*
 * Turns a rig asset into the race's camera objects: a main camera whose brain blends between
 * virtual cameras and, under the manager's object, a state-driven camera with one chase camera per
 * profile. The profile's state name ties these together, as it goes into the animator's states,
 * the camera instructions and the controller's name list. The controller and the manager receive
 * their references last, once the objects they point to exist.
 */
#include "content/Cameras/RaceCameraRigBuilder.h"

#include "content/Cameras/RaceCameraEffects.h"
#include "content/Cameras/RaceCameraProfile.h"
#include "content/Cameras/RaceCameraRig.h"
#include "content/Cameras/SpeedLines.h"
#include "content/Visuals/SceneVisuals.h"
#include "engine/Animation/Animator.h"
#include "engine/CameraRig/CameraBrain.h"
#include "engine/CameraRig/FollowBody.h"
#include "engine/CameraRig/LookAtAim.h"
#include "engine/CameraRig/StateDrivenCamera.h"
#include "engine/CameraRig/VirtualCamera.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Storage/Resources.h"
#include "korvanta/Camera/RacingCameraManager.h"
#include "korvanta/Camera/VehicleCameraController.h"

namespace Content::RaceCameraRigBuilder {

namespace {

using Engine::CameraBlendDefinition;
using Engine::SceneObject;
using Engine::Vector3;

Engine::CameraBrain* MainCamera(const RaceCameraRig& rig) {
    // Where the camera stands until the first rig update puts it behind the car.
    Engine::Camera* camera = SceneVisuals::AddMainCamera({0, 3, -8}, {0, 1, 0}, SceneVisuals::DaySky);
    auto* brain = camera->GetSceneObject()->AddComponent<Engine::CameraBrain>();
    // The brain waits to be updated by hand, so that it can run after the car has moved in the
    // race's late step; without that call the view stays at the starting pose.
    brain->updateMethod = Engine::CameraBrain::UpdateMethod::ManualUpdate;
    brain->defaultBlend = CameraBlendDefinition::Over(CameraBlendDefinition::Style::EaseInOut, rig.brainBlendSeconds);
    AddSpeedLines(*camera->GetSceneObject());
    return brain;
}

Engine::VirtualCamera* ChaseCamera(const RaceCameraProfile& profile, Engine::Transform* parent) {
    auto* o = SceneObject::Create("Race Camera " + profile.state, parent);
    auto* vcam = o->AddComponent<Engine::VirtualCamera>();
    vcam->lens.fieldOfView = profile.fieldOfView;
    vcam->lens.farClipPlane = profile.farClipPlane;
    auto* body = o->AddComponent<Engine::FollowBody>();
    // The distance is negated because +z points along the car's heading: the profile defaults give
    // (0, 2.2, -6), 2.2 m up and 6 m behind.
    body->followOffset = {0, profile.height, -profile.distance};
    body->damping = profile.damping;
    auto* aim = o->AddComponent<Engine::LookAtAim>();
    aim->trackedObjectOffset = {0, profile.lookHeight, 0};
    aim->damping = profile.aimDamping;
    // Effects are optional. They go on the same object as the lens, body and aim, so these are in
    // place before the effects are added.
    if (const RaceCameraEffects* effects = profile.effects.Get()) effects->AddTo(*o);
    return vcam;
}

}  // namespace

Korvanta::Camera::RacingCameraManager* Build(const std::string& rigAsset) {
    const RaceCameraRig* rig = Engine::Resources::Load<RaceCameraRig>(rigAsset);
    // Leaves before anything is created, so a failed load puts no partial rig into the scene.
    if (!rig) return nullptr;
    Engine::CameraBrain* brain = MainCamera(*rig);

    auto* managerObject = SceneObject::Create("RacingCameraManager");
    auto* manager = managerObject->AddComponent<Korvanta::Camera::RacingCameraManager>();
    auto* chase = SceneObject::Create("VehicleCameraController", managerObject->GetTransform());
    auto* controller = chase->AddComponent<Korvanta::Camera::VehicleCameraController>();
    auto* animator = chase->AddComponent<Engine::Animator>();
    auto* stateDriven = chase->AddComponent<Engine::StateDrivenCamera>();
    stateDriven->priority = rig->priority;
    stateDriven->animatedTarget = animator;
    stateDriven->defaultBlend = CameraBlendDefinition::Over(CameraBlendDefinition::Style::EaseInOut, rig->stateBlendSeconds);
    for (const auto& ref : rig->cameras) {
        const RaceCameraProfile* profile = ref.Get();
        // An empty reference adds neither a state nor a camera. StateNames skips the same entries,
        // which keeps the controller's names in step with the animator's states and the
        // instructions.
        if (!profile) continue;
        animator->states.push_back(profile->state);
        // The chase camera becomes a child of the state-driven camera, paired with the state name
        // just added to the animator.
        stateDriven->instructions.push_back({profile->state, ChaseCamera(*profile, chase->GetTransform())});
    }
    controller->mainCamera = brain->OutputCamera();
    controller->stateDrivenCamera = stateDriven;
    controller->animator = animator;
    controller->inRaceCameraAnimationNames = rig->StateNames();
    manager->vehicleCameraController = controller;
    manager->cameraRigBrain = brain;
    return manager;
}

}  // namespace Content::RaceCameraRigBuilder
