#pragma once

// The vehicle yard as the game builds it, its vehicles put down, with its car, trailer, bike,
// walker and player at hand.

#include <filesystem>

#include "content/Content.h"
#include "content/Scenes/VehicleYardScene.h"
#include "engine/Input/InputSystem.h"
#include "engine/Objects/Scene.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Storage/KeyValueStore.h"
#include "engine/Testing/Harness.h"
#include "korvanta/Core/GlobalInputManager.h"
#include "orvik/GamePlay/BikeController.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/Controls/CarControllerInput.h"
#include "orvik/GamePlay/PlayerControl/CameraController.h"
#include "orvik/GamePlay/PlayerControl/PlayerController.h"
#include "orvik/GamePlay/PlayerControl/SimpleCharacterController.h"
#include "orvik/GamePlay/TrailerController.h"

namespace YardTesting {

struct VehicleYardScene {
    // `store`: the directory of the key-value preferences the switches and the panel keep, when the
    // test wants them.
    explicit VehicleYardScene(const std::filesystem::path& store = {}) {
        if (!store.empty()) Engine::KeyValueStore::Open(store);
        Content::RegisterAll();
        Engine::SceneObject::Create("GlobalInputManager")->AddComponent<Korvanta::GlobalInputManager>()->Init();
        Content::BuildVehicleYardScene(Engine::Scene{});
        harness.Step();  // the spawner puts the vehicles down at its first frame
        for (Orvik::CarController* c : Engine::FindObjectsOfType<Orvik::CarController>())
            if (!dynamic_cast<Orvik::BikeController*>(c)) car = c;
        trailer = Engine::FindObjectOfType<Orvik::TrailerController>();
        bike = Engine::FindObjectOfType<Orvik::BikeController>();
        walker = Engine::FindObjectOfType<Orvik::SimpleCharacterController>();
        player = Engine::FindObjectOfType<Orvik::PlayerController>();
        input = player ? player->GetComponent<Orvik::CarControllerInput>() : nullptr;
        chase = Engine::FindObjectOfType<Orvik::CameraController>();
    }
    bool Complete() const { return car && trailer && bike && walker && player && input && chase; }

    static void Press(const char* key, float value = 1.0f) { Engine::InputSystem::SetControl(key, value); }
    // Stands still: the brake held until the car has stopped.
    void Halt() {
        Press("<Keyboard>/s");
        for (int i = 0; i < 600 && car->CurrentSpeed() > 0.3f; ++i) harness.Step();
        Press("<Keyboard>/s", 0);
    }

    Engine::Testing::Harness harness;
    Orvik::CarController* car = nullptr;
    Orvik::TrailerController* trailer = nullptr;
    Orvik::BikeController* bike = nullptr;
    Orvik::SimpleCharacterController* walker = nullptr;
    Orvik::PlayerController* player = nullptr;
    Orvik::CarControllerInput* input = nullptr;
    Orvik::CameraController* chase = nullptr;  // the player's chase camera
};

}  // namespace YardTesting
