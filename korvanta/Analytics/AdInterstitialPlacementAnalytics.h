#pragma once

#include <array>
#include <string>

#include "korvanta/Analytics/AnalyticsName.h"

namespace Korvanta {

// Where an interstitial is shown; also the tag passed to the ad service. The value names are the texts sent.
enum class AdInterstitialPlacementAnalytics : int {
    undefined = 0,
    garage_back = 1,
    game_over = 2,
    pause_level = 3,
    pause_free_roam = 4,
    out_of_bounds = 5,
    stuck_level = 6,
    stuck_free_roam = 7,
    free_roam = 8,
    before_level = 9,
};

inline std::string ToString(AdInterstitialPlacementAnalytics value) {
    static constexpr std::array<const char*, 10> names{"undefined", "garage_back", "game_over", "pause_level", "pause_free_roam", "out_of_bounds", "stuck_level", "stuck_free_roam", "free_roam", "before_level"};
    return AnalyticsName(value, names);
}

}  // namespace Korvanta
