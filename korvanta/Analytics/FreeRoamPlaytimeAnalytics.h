#pragma once

#include <array>
#include <string>

#include "korvanta/Analytics/AnalyticsName.h"

namespace Korvanta {

// Free-roam play time bucket, in minutes. The value names are the texts sent.
enum class FreeRoamPlaytimeAnalytics : int {
    free_roam_0_1 = 0,
    free_roam_1_3 = 1,
    free_roam_3_5 = 2,
    free_roam_5_ = 3,
};

inline std::string ToString(FreeRoamPlaytimeAnalytics value) {
    static constexpr std::array<const char*, 4> names{"free_roam_0_1", "free_roam_1_3", "free_roam_3_5", "free_roam_5_"};
    return AnalyticsName(value, names);
}

}  // namespace Korvanta
