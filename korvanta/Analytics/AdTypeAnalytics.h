#pragma once

#include <array>
#include <string>

#include "korvanta/Analytics/AnalyticsName.h"

namespace Korvanta {

// The ad format. The value names are the texts sent.
enum class AdTypeAnalytics : int {
    interstitial = 0,
    rewarded = 1,
};

inline std::string ToString(AdTypeAnalytics value) {
    static constexpr std::array<const char*, 2> names{"interstitial", "rewarded"};
    return AnalyticsName(value, names);
}

}  // namespace Korvanta
