/*
 * Fixes the number of each base scene, from 0 to 4.
 */
#pragma once

namespace Korvanta::Common {

enum class BaseSceneName { Showroom = 0, Canyon = 1, Forest = 2, Bridge = 3, Cliff = 4 };

}  // namespace Korvanta::Common
