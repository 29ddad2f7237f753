#include "content/Scenes/GarageScene.h"

#include "content/Content.h"
#include "content/Culling/SceneCulling.h"
#include "content/Templates/CrasherTemplates.h"
#include "content/Visuals/GarageHall.h"
#include "engine/CameraRig/CameraBrain.h"
#include "engine/CameraRig/FramingBody.h"
#include "engine/CameraRig/OrbitAim.h"
#include "engine/CameraRig/VirtualCamera.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
#include "korvanta/Camera/FreeLookInput.h"
#include "korvanta/Camera/GarageCameraController.h"
#include "korvanta/Core/BaseSceneController.h"
#include "korvanta/Core/GarageCrashManager.h"
#include "korvanta/Core/GarageManager.h"

namespace Content {

namespace {

// The showroom's orbit camera round the stand, shown through the hall's main camera. Its authored
// framing is the garage view's; it starts where the hall's camera stood, 8 m from the stand's
// middle, and the player may drag it round and zoom it.
Korvanta::Camera::GarageCameraController* AddGarageCamera(Engine::Camera& mainCamera) {
    mainCamera.GetSceneObject()->AddComponent<Engine::CameraBrain>();
    auto* o = Engine::SceneObject::Create("GarageCameraController");
    auto* vcam = o->AddComponent<Engine::VirtualCamera>();
    if (Engine::SceneObject* place = Engine::SceneObject::Find(GarageHall::VehiclePlaceName)) vcam->follow = place->GetTransform();
    auto* body = o->AddComponent<Engine::FramingBody>();
    body->cameraDistance = 8.0f;                // m, until a vehicle asks for its own
    body->trackedObjectOffset = {0, 0.65f, 0};  // m above the stand's top: the middle of a car
    body->xDamping = body->yDamping = body->zDamping = 0.2f;
    auto* orbit = o->AddComponent<Engine::OrbitAim>();
    orbit->horizontalAxis = {0.0f, -180.0f, 180.0f, true, 0.0f};
    orbit->verticalAxis = {0.0f, 2.0f, 45.0f, false, 0.0f};
    auto* look = Engine::SceneObject::Create("Free Look", o->GetTransform())->AddComponent<Korvanta::Camera::FreeLookInput>();
    look->virtualCamera = vcam;
    look->camDefaultXValue = 24.0f;  // from the front left of the stand
    look->camDefaultYValue = 10.0f;
    look->defaultFOV = 55.0f;
    look->isActive = true;
    auto* controller = o->AddComponent<Korvanta::Camera::GarageCameraController>();
    controller->virtualCamera = vcam;
    controller->freeLookInput = look;
    // Beside the main menu the car stands right of the middle, seen a little from above.
    controller->trackedObjectOffsetForMainMenu = {-1.4f, 0.65f, 0};
    controller->verticalAxisMinValueForMainMenu = 10.0f;
    controller->tweenDuration = 0.6f;
    controller->tweenEase = Engine::Ease::InOutSine;
    controller->distanceTweenDuration = 0.8f;
    controller->distanceTweenEase = Engine::Ease::OutCubic;
    return controller;
}

}  // namespace

void BuildGarageScene(Engine::Scene) {
    Engine::Camera* camera = GarageHall::Build();
    // The vehicle's origin goes a little above the stand's top, so that every vehicle settles onto it.
    Engine::SceneObject* place = Engine::SceneObject::Find(GarageHall::VehiclePlaceName);
    auto* spawnPoint = Engine::SceneObject::Create("Vehicle Spawn Point", place ? place->GetTransform() : nullptr)->GetTransform();
    spawnPoint->SetPosition(GarageHall::VehiclePlace());

    auto* crash = Engine::SceneObject::Create("Garage Crash Manager")->AddComponent<Korvanta::GarageCrashManager>();
    crash->crashers = CrasherTemplateKeys();
    auto* scene = Engine::SceneObject::Create("Base Scene")->AddComponent<Korvanta::BaseSceneController>();
    scene->baseSceneName = Korvanta::Common::BaseSceneName::Showroom;
    Korvanta::Camera::GarageCameraController* garageCamera = AddGarageCamera(*camera);
    SceneCulling::AddCuller(*camera);
    // Where the garage's camera goes round the stand: the hall and the open apron in front of it,
    // up to above the walls.
    SceneCulling::AddSceneCuller(GarageSceneKey, {{"Hall Cells", {-9.0f, 0.0f, -12.0f}, {}, {18.0f, 6.0f, 21.0f}, {3.0f, 3.0f}}});

    // Last, so that everything it sets up is awake when it announces itself.
    auto* garage = Engine::SceneObject::Create("GarageManager")->AddComponent<Korvanta::GarageManager>();
    garage->spawnPoint = spawnPoint;
    garage->garageCameraController = garageCamera;
    garage->garageCrashManager = crash;
    garage->baseSceneController = scene;
}

}  // namespace Content
