#pragma once

namespace Korvanta {

// The placement that asks for an interstitial ad.
enum class InterstitialType : int {
    GarageBack = 0,
    LevelEnd = 1,
    Pause = 2,
    OutOfBounds = 3,
    Stuck = 4,
    FreeRoam = 5,
    BeforeLevel = 6,
};

}  // namespace Korvanta
