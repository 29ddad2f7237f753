#pragma once

#include <string>
#include <vector>

#include "engine/Objects/Scene.h"

namespace Content {

// The computer drivers' demo: the AI demo circuit (AIDemoCircuit) with five race drivers of
// different vehicles racing laps, a drift driver, and a pursuer waiting at the lay-by until the
// player's car comes into sight. The player's car (the active race's vehicle, the hatch when none
// is chosen) stands in the paddock beside the start straight and is driven like on the test track;
// the camera follows it.
struct AIDemo {
    static constexpr const char* SceneName = "AIDemo";
    static constexpr int BuildIndex = 4;
    static constexpr const char* RaceConfig = "AI/RaceAIConfig";
    static constexpr const char* DriftConfig = "AI/DriftAIConfig";
    static constexpr const char* PursuitConfig = "AI/PursuitAIConfig";

    // Designer-set: who starts where. `at` m along the circuit's centre line, `offset` m right of it.
    struct Slot {
        std::string vehicle;
        float at, offset;
    };
    // The race drivers' grid, front first: the slowest vehicles at the front.
    static const std::vector<Slot>& RaceGrid();
    static Slot DriftSlot();
    static Slot PlayerSlot();  // in the paddock
    static std::string PursuerVehicle();
};

// The scene: circuit, sky and sun, the following camera, the player with its input, and a spawner
// that puts every car down when the scene starts (the player's first).
void BuildAIDemoScene(Engine::Scene scene);

}  // namespace Content
