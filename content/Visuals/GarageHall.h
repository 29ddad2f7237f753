#pragma once

#include "engine/Core/Vector3.h"

namespace Engine {
class Camera;
}

namespace Content {

// The garage's hall: a concrete floor, walls open to the sky with a wide door in the left one, a
// turntable stand in the middle with the vehicle's place on it, hall lamps, the sun and the camera
// looking at the stand. A doorway in the back wall leads into the workshop behind it.
struct GarageHall {
    static constexpr float StandHeight = 0.25f;  // metres, top of the turntable above the floor
    // Metres from the stand's top up to a shown vehicle's origin: the tallest vehicle's wheels just
    // touch the stand there, smaller ones settle onto it.
    static constexpr float VehicleOriginHeight = 0.8f;
    static constexpr float SideDoorX = -9.0f;      // metres, the left wall with the door in it
    static constexpr float SideDoorWidth = 8.0f;   // metres along the wall, centred on the stand
    static constexpr float SideDoorHeight = 3.0f;  // metres
    // The top centre of the stand.
    static Engine::Vector3 StandTop() { return {0, StandHeight, 0}; }
    // Where a shown vehicle's origin goes.
    static Engine::Vector3 VehiclePlace() { return {0, StandHeight + VehicleOriginHeight, 0}; }
    // The object marking the stand's top centre, which the garage's camera frames.
    static constexpr const char* VehiclePlaceName = "Vehicle Place";

    // Answers the main camera.
    static Engine::Camera* Build();
};

}  // namespace Content
