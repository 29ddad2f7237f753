#pragma once

// The AI demo scene as the game builds it: the circuit, its drivers and the player's car, put down
// at the first frame.

#include <vector>

#include "content/Content.h"
#include "content/Scenes/AIDemoCircuit.h"
#include "content/Scenes/AIDemoScene.h"
#include "engine/Core/Vector3.h"
#include "engine/Objects/Scene.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "korvanta/Core/GlobalInputManager.h"
#include "orvik/GamePlay/AI/DriftAIControl.h"
#include "orvik/GamePlay/AI/PursuitAIControl.h"
#include "orvik/GamePlay/AI/RaceAIControl.h"
#include "orvik/GamePlay/CarController.h"

namespace AIDemoTest {

struct AIDemoOnCircuit {
    AIDemoOnCircuit() {
        Content::RegisterAll();
        Engine::SceneObject::Create("GlobalInputManager")->AddComponent<Korvanta::GlobalInputManager>()->Init();
        Content::BuildAIDemoScene(Engine::Scene{});
        harness.Step();  // the spawner puts the cars down at its first frame
        player = Engine::FindObjectOfType<Orvik::CarController>();
        racers = Engine::FindObjectsOfType<Orvik::RaceAIControl>(false);
        drift = Engine::FindObjectOfType<Orvik::DriftAIControl>();
        pursuer = Engine::FindObjectOfType<Orvik::PursuitAIControl>();
    }

    // Metres from the point `at` m along the centre line to `p`, across the road (> 0 to the right).
    static float Across(const Engine::Vector3& p, float at) {
        const float s = Content::AIDemoCircuit::Wrap(at);
        return Engine::Vector3::Dot(p - Content::AIDemoCircuit::Line().PointAt(s, 0), Content::AIDemoCircuit::Line().At(s).Right());
    }
    // Metres from that point to `p` along the road (> 0 beyond it).
    static float Along(const Engine::Vector3& p, float at) {
        const float s = Content::AIDemoCircuit::Wrap(at);
        return Engine::Vector3::Dot(p - Content::AIDemoCircuit::Line().PointAt(s, 0), Content::AIDemoCircuit::Line().At(s).Forward());
    }

    Engine::Testing::Harness harness;
    Orvik::CarController* player = nullptr;
    std::vector<Orvik::RaceAIControl*> racers;
    Orvik::DriftAIControl* drift = nullptr;
    Orvik::PursuitAIControl* pursuer = nullptr;
};

}  // namespace AIDemoTest
