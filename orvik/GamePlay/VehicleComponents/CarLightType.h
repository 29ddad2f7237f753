#pragma once

namespace Orvik {

// The group a vehicle lamp belongs to.
enum class CarLightType : int { Main = 0, Brake = 1, TurnLeft = 2, TurnRight = 3, Reverse = 4 };

}  // namespace Orvik
