#pragma once

namespace Orvik {

// Unit system of the speeds shown to the player.
enum class MeasurementSystem : int { KM = 0, Mile = 1 };

}  // namespace Orvik
