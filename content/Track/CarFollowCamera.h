#pragma once

#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Orvik {
class CarController;
}

namespace Content {

// Keeps the camera it sits on behind and above the scene's car, looking at it. The distance is held
// exactly; only the heading follows the car's with a lag, so turns swing the view round smoothly.
// Without a car the camera keeps its pose. Where several cars stand (a yard of vehicles to get
// into), it can be kept to the player's car alone.
class CarFollowCamera : public Engine::Component {
public:
    // Designer-set.
    float distance = 6.5f;        // m behind the car, along its heading on the ground plane
    float height = 2.4f;          // m above the car's origin
    float lookHeight = 0.8f;      // m above the car's origin the camera aims at
    float headingSharpness = 4.0f;  // 1/s; the share of the heading gap closed is 1 - e^(-sharpness * dt)
    bool playerVehicleOnly = false;  // follow only the car the player drives

    void LateUpdate() override;

private:
    Orvik::CarController* FindCar() const;

    // Run-time state.
    Engine::Ref<Orvik::CarController> _car;
    Engine::Vector3 _heading;  // unit, horizontal; zero until a car has been seen
};

}  // namespace Content
