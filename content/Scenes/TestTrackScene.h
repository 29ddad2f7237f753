#pragma once

#include <string>

#include "content/Track/OvalRoute.h"
#include "engine/Core/Vector3.h"
#include "engine/Objects/Scene.h"

namespace Engine {
class Camera;
}

namespace Content {

// The flat test track: where every vehicle is driven by script and measured.
//  - asphalt from x -200 to 200 m and z -150 to 2850 m, top at y 0; the straight runs along x 0
//    from the start point at the origin (facing +Z) for 2800 m;
//  - a sand patch, x 60..100, z 0..300;
//  - a 10 degree slope rising towards +Z from z 0, x -100..-60, 100 m long, ending in a drop;
//  - a jump ramp of 12 degrees, 8 m long, on the lane x -40, from z 100 (both solid to the ground);
//  - a booster strip across the lane x 30 at z 100..120 and a nitro pickup at (30, 0, 200);
//  - in the scene, a looped route for the autopilot: up the straight from the start point to
//    z 400, across to x 45 and back down, clear of the slope, the sand, the jump and the booster.
struct TestTrack {
    static constexpr const char* SceneName = "TestTrack";
    static constexpr int BuildIndex = 3;
    static constexpr float SlopeDegrees = 10.0f;
    static constexpr float SlopeX = -80.0f;            // m, middle of the slope's lane
    static constexpr float SandX = 80.0f;              // m, middle of the sand patch
    static constexpr float JumpX = -40.0f;             // m, the jump's lane
    static constexpr float JumpZ = 100.0f;             // m, foot of the jump ramp
    static constexpr float JumpDegrees = 12.0f;
    static constexpr float JumpLength = 8.0f;          // m along the ramp
    static constexpr float BoosterX = 30.0f;           // m, the booster's and the pickup's lane
    static constexpr float BoosterZ0 = 100.0f, BoosterZ1 = 120.0f;  // m
    static constexpr float PickupZ = 200.0f;           // m
    static constexpr float PickupSeconds = 2.0f;       // s of nitro
    static constexpr float GroundZ0 = -150.0f, GroundZ1 = 2850.0f;  // m

    static constexpr const char* AutopilotConfig = "AI/AutopilotAIConfig";
    static OvalRoute AutopilotRoute() { return {{0, 0, 0}, 400.0f, 22.5f, 20.0f, 8.0f, 3.0f}; }

    // Height of the slope's surface at z (m), for z >= 0.
    static float SlopeHeight(float z);
};

// Template key of the vehicle to drive: the active race's vehicle, the hatch when none is chosen.
std::string ChosenVehicleKey();
// The person at the keyboard or gamepad: the player with its input and its chase camera around
// `camera`, taking the car the scene hands it.
void AddPlayer(Engine::Camera& camera);

// The ground, slope, ramp, sand, booster and pickup (no vehicle): what scenario tests drive on.
void BuildTestTrackGround();
// The sky, the sun and the main camera looking at the start point; returns the camera.
Engine::Camera* TestTrackSky();

// The scene: the ground, the autopilot's route, the player with its input, and a spawner that puts the chosen vehicle (the
// active race's vehicle, the hatch when none is chosen) on the start point once the scene starts and
// hands it to the player.
void BuildTestTrackScene(Engine::Scene scene);

}  // namespace Content
