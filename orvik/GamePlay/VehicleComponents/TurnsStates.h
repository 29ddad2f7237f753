#pragma once

namespace Orvik {

// What the turn-signal lamps of a vehicle do.
enum class TurnsStates : int { Off = 0, Left = 1, Right = 2, Alarm = 3 };

}  // namespace Orvik
