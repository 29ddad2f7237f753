#pragma once

#include <array>
#include <string>

#include "korvanta/Analytics/AnalyticsName.h"

namespace Korvanta {

// A step towards a car's unlock. The value names are the texts sent.
enum class CarUnlockAnalytics : int {
    click = 0,
    watched = 1,
    car_unlocked = 2,
};

inline std::string ToString(CarUnlockAnalytics value) {
    static constexpr std::array<const char*, 3> names{"click", "watched", "car_unlocked"};
    return AnalyticsName(value, names);
}

}  // namespace Korvanta
