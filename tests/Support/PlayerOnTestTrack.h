#pragma once

// The test track as the game builds it, its car driven by the scene's player through the input
// actions, with the keys pressed the way the window's event pump would press them.

#include <string_view>

#include "content/Content.h"
#include "content/Scenes/TestTrackScene.h"
#include "engine/Input/InputSystem.h"
#include "engine/Objects/Scene.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/Camera.h"
#include "engine/Testing/Harness.h"
#include "korvanta/Core/GlobalInputManager.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/Controls/CarControllerInput.h"

namespace PlayerDrive {

struct PlayerOnTestTrack {
    PlayerOnTestTrack() {
        Content::RegisterAll();
        Engine::SceneObject::Create("GlobalInputManager")->AddComponent<Korvanta::GlobalInputManager>()->Init();
        Content::BuildTestTrackScene(Engine::Scene{});
        harness.Step();  // the spawner puts the car down at its first frame
        car = Engine::FindObjectOfType<Orvik::CarController>();
        driver = Engine::FindObjectOfType<Orvik::CarControllerInput>();
        camera = Engine::Camera::Main();
    }

    static void Press(std::string_view key, float value = 1.0f) { Engine::InputSystem::SetControl(key, value); }
    void Seconds(double seconds) { harness.StepSeconds(seconds); }
    float ForwardSpeed() const {  // m/s along the car's nose, negative when rolling backwards
        return Engine::Vector3::Dot(car->RB()->Velocity(), car->GetTransform()->Forward());
    }

    Engine::Testing::Harness harness;
    Orvik::CarController* car = nullptr;
    Orvik::CarControllerInput* driver = nullptr;
    Engine::Camera* camera = nullptr;
};

}  // namespace PlayerDrive
