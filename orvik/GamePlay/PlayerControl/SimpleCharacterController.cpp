/*
 * Walks the character and turns its view from input, and hands the one camera back and forth
 * between the walker and a car. Start subscribes TryEnterCar to the input's event. A successful
 * entry switches this object off, gives the car to the player controller and waits on its
 * OnExitAction, and OnExitFromCar reverses those steps. Both directions end in MountCamera, and
 * the pitch kept in CameraVerticlaAngle has to agree with the level view it sets.
 */
#include "orvik/GamePlay/PlayerControl/SimpleCharacterController.h"

#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Core/Mathf.h"
#include "engine/Core/Quaternion.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Rendering/Camera.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/PlayerControl/CameraController.h"
#include "orvik/GamePlay/Controls/CharacterInput.h"
#include "orvik/GamePlay/PlayerControl/PlayerController.h"
#include "orvik/Utils/SoundHelper.h"

namespace Orvik {

using Engine::Quaternion;
using Engine::Vector3;

void SimpleCharacterController::Start() {
    // Without its input the character could neither walk nor get in: it stays where it is.
    if (!Input) {
        Engine::Log::Error("Input for CharacterController is null");
        SetEnabled(false);
        return;
    }
    _capsule = GetComponent<Engine::CharacterController>();
    Input->OnEntrerInCar.Add({this, &SimpleCharacterController::TryEnterCar});
    // Only a camera found here is mounted at start; one set by the designer keeps its place until
    // the first ride.
    if (!Camera) {
        FindCamera();
        MountCamera(CameraParent.Get());
    }
    SoundHelper::TryAddAudioListiner(GetSceneObject());
}

// Falls back on a search by tag when there is no current main camera. Camera stays empty if that
// finds none, which is why its users test it first.
void SimpleCharacterController::FindCamera() {
    Camera = Engine::Camera::Main();
    if (Camera) return;
    for (Engine::Camera* camera : Engine::FindObjectsOfType<Engine::Camera>(true)) {
        if (camera->GetSceneObject()->CompareTag(Engine::Camera::MainCameraTag)) {
            Camera = camera;
            return;
        }
    }
}

// Puts the camera exactly on the mount, looking along the mount's forward, so any earlier pitch is
// dropped. Without a camera or a mount nothing moves.
void SimpleCharacterController::MountCamera(Engine::Transform* mount) {
    Engine::Camera* camera = Camera.Get();
    if (!camera || !mount) return;
    Engine::Transform* t = camera->GetTransform();
    t->SetParent(mount, false);
    t->SetLocalPositionAndRotation(Vector3::zero(), Quaternion::identity());
}

void SimpleCharacterController::OnEnable() {
    if (CharacterInput* input = Input.Get()) input->GetSceneObject()->SetActive(true);
}

void SimpleCharacterController::OnDisable() {
    if (CharacterInput* input = Input.Get()) input->GetSceneObject()->SetActive(false);
    // MountCamera levels the view on the way out of a car, so the stored pitch has to start from 0
    // too, or the view would jump on the next Update.
    CameraVerticlaAngle = 0;
    StopAllRoutines();
}

void SimpleCharacterController::Update() {
    const CharacterInput* input = Input.Get();
    if (!input) return;
    Engine::Transform* t = GetTransform();
    // A MoveInput of length 1 walks at MaxSpeed, and a shorter one proportionally slower: (0, 0.5)
    // gives 2.5 m/s ahead at the default 5.
    if (Engine::CharacterController* capsule = _capsule.Get())
        capsule->SimpleMove((t->Forward() * input->MoveInput.y + t->Right() * input->MoveInput.x) * MaxSpeed);
    // The view turns by the input itself each frame: mouse motion is already a distance.
    t->SetRotation(t->Rotation() * Quaternion::AngleAxis(input->ViewInput.x, Vector3::up()));
    // Pitch goes to the camera alone, so looking up or down does not tilt the walking direction.
    // Upward input lowers the angle: from -40, an input of 10 gives -50, held at -45.
    CameraVerticlaAngle = Engine::Mathf::Clamp(CameraVerticlaAngle - input->ViewInput.y, -MaxLookAngle, MaxLookAngle);
    if (Engine::Camera* camera = Camera.Get())
        camera->GetTransform()->SetLocalRotation(Quaternion::AngleAxis(CameraVerticlaAngle, Vector3::right()));
}

void SimpleCharacterController::TryEnterCar() {
    Engine::Camera* camera = Camera.Get();
    PlayerController* player = PlayerControllerForCar.Get();
    if (!camera || !player) return;
    // In the car the view is the player's chase camera's, asleep or not while the player walks.
    if (!CameraParentInCar)
        if (auto* chase = player->GetComponentInChildren<CameraController>(true)) CameraParentInCar = chase->CameraParentTransform;
    const Engine::Transform* eye = camera->GetTransform();
    Engine::RaycastHit hit;
    // Only the first thing hit counts, so a wall between the eye and the car prevents entry.
    // Nothing has been switched yet, so a miss leaves the player walking.
    if (!Engine::Physics::Raycast(eye->Position(), eye->Forward(), hit, EnterReach)) return;
    Engine::Collider* collider = hit.GetCollider();
    // The ray may hit a collider on a child part, so the car is looked for up the hierarchy.
    CarController* car = collider ? collider->GetComponentInParent<CarController>() : nullptr;
    if (!car) return;
    GetSceneObject()->SetActive(false);
    player->EnterInCar(car);
    // Added once per ride and taken off again in OnExitFromCar, so repeated rides do not pile up
    // handlers.
    player->OnExitAction.Add({this, &SimpleCharacterController::OnExitFromCar});
    MountCamera(CameraParentInCar.Get());
}

void SimpleCharacterController::OnExitFromCar(CarController* car) {
    if (PlayerController* player = PlayerControllerForCar.Get())
        player->OnExitAction.Remove({this, &SimpleCharacterController::OnExitFromCar});
    if (!car) return;
    const Engine::Transform* carTransform = car->GetTransform();
    const Engine::CharacterController* capsule = _capsule.Get();
    const float radius = capsule ? capsule->Radius() : 0.0f;  // m
    const float height = capsule ? capsule->Height() : 0.0f;  // m
    // Out on the driver's side: the side the steering wheel sits on.
    float side = radius + car->Bounds().extents.x;
    // A negative local x of the steering wheel means the left side; without a wheel the exit is on
    // the right. With a radius of 0.5 and a half-width of 0.9, side is 1.4 or -1.4.
    if (const Engine::Transform* wheel = car->SteerWheel.Get(); wheel && wheel->LocalPosition().x < 0.0f) side = -side;
    Vector3 ahead = carTransform->Forward();
    // The heading is flattened so that the character stands upright even when the car is on a
    // slope.
    ahead.y = 0.0f;
    Engine::Transform* t = GetTransform();
    t->SetPosition(carTransform->Position() + carTransform->Right() * side + Vector3::up() * (height * 0.5f));
    // A car pointing straight up or down leaves no level heading, and the character then keeps its
    // old rotation.
    if (ahead.SqrMagnitude() > 1e-8f) t->SetRotation(Quaternion::LookRotation(ahead, Vector3::up()));
    // Switched on only after it has been placed, so the character does not wake where it got into
    // the car.
    GetSceneObject()->SetActive(true);
    if (!Camera) Camera = Engine::Camera::Main();
    MountCamera(CameraParent.Get());
}

}  // namespace Orvik
