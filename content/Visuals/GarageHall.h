#pragma once

#include "engine/Core/Vector3.h"

namespace Engine {
class Camera;
}

namespace Content {

// The garage's hall: a concrete floor, walls open to the sky, a turntable stand in the middle
// with the vehicle's place on it, hall lamps, the sun and the camera looking at the stand. A
// doorway in the back wall leads into the workshop behind it.
struct GarageHall {
    static constexpr float StandHeight = 0.25f;  // metres, top of the turntable above the floor
    // Where the shown vehicle's wheels rest: the top centre of the stand.
    static Engine::Vector3 StandTop() { return {0, StandHeight, 0}; }
    // The object marking it.
    static constexpr const char* VehiclePlaceName = "Vehicle Place";

    // Answers the main camera.
    static Engine::Camera* Build();
};

}  // namespace Content
