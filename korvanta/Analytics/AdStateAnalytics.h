#pragma once

#include <array>
#include <string>

#include "korvanta/Analytics/AnalyticsName.h"

namespace Korvanta {

// How far an ad offer went. The value names are the texts sent.
enum class AdStateAnalytics : int {
    seen = 0,
    click = 1,
    watched = 2,
};

inline std::string ToString(AdStateAnalytics value) {
    static constexpr std::array<const char*, 3> names{"seen", "click", "watched"};
    return AnalyticsName(value, names);
}

}  // namespace Korvanta
