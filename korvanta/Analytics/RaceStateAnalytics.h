#pragma once

#include <array>
#include <string>

#include "korvanta/Analytics/AnalyticsName.h"

namespace Korvanta {

// A race moment reported with the chosen car. The value names are the texts sent.
enum class RaceStateAnalytics : int {
    success = 0,
    fail = 1,
    first_start = 2,
    all_start = 3,
    replay = 4,
};

inline std::string ToString(RaceStateAnalytics value) {
    static constexpr std::array<const char*, 5> names{"success", "fail", "first_start", "all_start", "replay"};
    return AnalyticsName(value, names);
}

}  // namespace Korvanta
