/*
 * Numbers the three camera distances from close, 0, to far, 2.
 */
#pragma once

namespace Korvanta {

enum class CameraDistanceType { Close = 0, Mid = 1, Far = 2 };

}  // namespace Korvanta
