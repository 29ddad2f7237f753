#pragma once

// A virtual camera for the game's camera components: built inactive so its components are set up
// before they wake, shown by a brain the test advances by hand after each frame, and a content car
// flying at a speed the test sets (gravity off, one fixed step per 0.02 s frame, so the car reads
// exactly that speed).

#include <string>

#include "content/Content.h"
#include "content/Vehicles/VehicleBuilder.h"
#include "engine/CameraRig/CameraBrain.h"
#include "engine/CameraRig/VirtualCamera.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/Camera.h"
#include "engine/Testing/Harness.h"
#include "korvanta/Vehicle/VehicleManager.h"
#include "orvik/GamePlay/CarController.h"
#include "tests/Support/ThrottleDriver.h"

namespace CameraTesting {

// The scene's main camera (tagged so), with a brain that the test advances by hand after each frame.
inline Engine::CameraBrain* MainCameraBrain(const Engine::CameraBlendDefinition& blend = Engine::CameraBlendDefinition::Cut()) {
    auto* eye = Engine::SceneObject::Create("Main Camera");
    eye->SetTag(Engine::Camera::MainCameraTag);
    eye->AddComponent<Engine::Camera>();
    auto* brain = eye->AddComponent<Engine::CameraBrain>();
    brain->updateMethod = Engine::CameraBrain::UpdateMethod::ManualUpdate;
    brain->defaultBlend = blend;
    return brain;
}

struct CameraRig {
    explicit CameraRig(const Engine::Vector3& position = {}, const Engine::Quaternion& rotation = {}) {
        Content::RegisterAll();
        brain = MainCameraBrain();
        camera = Engine::SceneObject::Create("Race Camera");
        camera->GetTransform()->SetPositionAndRotation(position, rotation);
        camera->SetActive(false);
        vcam = camera->AddComponent<Engine::VirtualCamera>();
    }

    template <class T>
    T* Add() { return camera->AddComponent<T>(); }
    void Wake() { camera->SetActive(true); }

    // One frame of `seconds`, then one rig update; the camera's state of that update.
    const Engine::CameraState& Run(float seconds = 0.02f) {
        if (car) car->RB()->SetVelocity({0, 0, carSpeed});
        harness.SetFrameDelta(seconds);
        harness.Step();
        brain->ManualUpdate();
        return vcam->State();
    }

    // The hatch, high above everything, flying along +Z at `speed` m/s with the throttle at
    // `throttle`; its manager announces it as it appears. One frame passes (the rig is not
    // advanced in it), so the car reads its speed by the time this returns.
    Korvanta::VehicleManager* SpawnCar(float speed, float throttle) {
        Engine::SceneObject* root = Engine::Instantiate(Content::VehicleTemplateKey("hatch"), {0, 500, 0});
        car = root->GetComponent<Orvik::CarController>();
        car->RB()->SetUseGravity(false);
        driver = root->AddComponent<DriverTesting::ThrottleDriver>();
        driver->value = throttle;
        car->SetCarControl(driver);
        carSpeed = speed;
        car->RB()->SetVelocity({0, 0, carSpeed});
        harness.SetFrameDelta(0.02);
        harness.Step();
        return root->GetComponent<Korvanta::VehicleManager>();
    }

    Engine::Testing::Harness harness;
    Engine::CameraBrain* brain = nullptr;
    Engine::SceneObject* camera = nullptr;
    Engine::VirtualCamera* vcam = nullptr;
    Orvik::CarController* car = nullptr;
    DriverTesting::ThrottleDriver* driver = nullptr;
    float carSpeed = 0;  // m/s
};

}  // namespace CameraTesting
