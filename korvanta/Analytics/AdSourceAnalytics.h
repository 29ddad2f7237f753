#pragma once

#include <array>
#include <string>

#include "korvanta/Analytics/AnalyticsName.h"

namespace Korvanta {

// Where an ad was seen: in a level, in free roam, or the total over both. The value names are the texts sent.
enum class AdSourceAnalytics : int {
    all = 0,
    level = 1,
    free_roam = 2,
};

inline std::string ToString(AdSourceAnalytics value) {
    static constexpr std::array<const char*, 3> names{"all", "level", "free_roam"};
    return AnalyticsName(value, names);
}

}  // namespace Korvanta
