#pragma once

namespace Engine {
class Camera;
}

namespace Orvik {
class CameraController;
class CarControllerInput;
}

namespace Content {

// The vehicle package's chase camera around `camera`, which moves under the rig: a far and a near
// view from behind that move out for bigger vehicles, and the driver's view on cars that have a
// driver's point. `input` (may be none) changes the view. The rig follows the car its player binds
// it to; without a car it holds its pose.
Orvik::CameraController* AddChaseCamera(Engine::Camera& camera, Orvik::CarControllerInput* input, int playerIndex = 0);

}  // namespace Content
