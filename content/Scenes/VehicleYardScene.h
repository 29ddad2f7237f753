#pragma once

#include <vector>

#include "engine/Core/Vector3.h"
#include "engine/Objects/Scene.h"

namespace Content {

// The vehicle yard: a flat asphalt lot where a player on foot walks up to a car, gets in, hitches
// the trailer standing behind it and tows it through a line of cones, and a bike waits in the next
// lane with a concrete barrier at the end of it.
//  - asphalt from x -100 to 100 m and z -100 to 400 m, top at y 0;
//  - the car on the origin facing +Z, the trailer behind it with its hitch eye just off the car's
//    tow ball, within reach;
//  - the walker at WalkerStart, looking at the car's left side across 6 m;
//  - cones at x 0 from z SlalomZ0 every SlalomStep metres, the last at SlalomZ1;
//  - the bike on the lane x BikeX facing +Z, the barrier across that lane at BarrierZ;
//  - a sign across the car's lane at SignZ that fades once something drives through it;
//  - on screen: the speed readout, frame counter, frame-cap and quality switches, the demo menu,
//    the mobile panel, the button that gets the player out of a car and, on phones, the walker's
//    sticks.
struct VehicleYard {
    static constexpr const char* SceneName = "VehicleYard";
    static constexpr int BuildIndex = 5;
    static constexpr const char* VehicleId = "hatch";
    static constexpr const char* CanvasName = "YardCanvas";
    static constexpr const char* GetOutButton = "Get Out";
    static constexpr float TowGap = 0.35f;           // m between tow ball and hitch eye at the start
    static inline const Engine::Vector3 WalkerStart{-6.0f, 0.92f, -0.2f};  // m, the capsule's middle
    static constexpr float SlalomZ0 = 40.0f, SlalomZ1 = 190.0f, SlalomStep = 25.0f;  // m
    static constexpr float SlalomSwing = 3.0f;       // m either side of the cones the car weaves to
    static constexpr float BikeX = 12.0f;            // m
    static constexpr float BarrierZ = 120.0f;        // m, the barrier's near face
    static constexpr float SignZ = 25.0f;            // m

    // The weaving line through the cones, from the start to past the last cone (the car's route).
    static std::vector<Engine::Vector3> SlalomLine();
};

void BuildVehicleYardScene(Engine::Scene scene);

}  // namespace Content
