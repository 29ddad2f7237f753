#pragma once

namespace Korvanta {

// Why a race ended; sent with the hub's RaceFinish beside the completed flag.
enum class RaceFinishType : int {
    Win = 0,
    Fail = 1,
    FailRepair = 2,
    FailOutOfBounds = 3,
};

}  // namespace Korvanta
