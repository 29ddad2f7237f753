#pragma once

#include <array>
#include <string>

#include "korvanta/Analytics/AnalyticsName.h"

namespace Korvanta {

// Where a rewarded video is offered; also the tag passed to the ad service. The value names are the texts sent.
enum class AdRewardedPlacementAnalytics : int {
    undefined = 0,
    skip_level = 1,
    repair_level = 2,
    repair_free_roam = 3,
    car_unlock = 4,
    reset = 5,
    extra_chance = 6,
};

inline std::string ToString(AdRewardedPlacementAnalytics value) {
    static constexpr std::array<const char*, 7> names{"undefined", "skip_level", "repair_level", "repair_free_roam", "car_unlock", "reset", "extra_chance"};
    return AnalyticsName(value, names);
}

}  // namespace Korvanta
