/*
 * Pairs what can happen to a level with the text reported for it, using the enumeration value as
 * an index.
 */
#pragma once

#include <array>
#include <string>

#include "korvanta/Analytics/AnalyticsName.h"

namespace Korvanta {

// What happened to a level. The value names are the texts sent.
enum class LevelAnalytics : int {
    success = 0,
    replay_fail = 1,
    replay_pause = 2,
    next_level = 3,
    fail = 4,
    level_unlock = 5,
    first_start = 6,
    all_start = 7,
    home = 8,
    skip_level = 9,
    fail_bounds = 10,
    fail_repair = 11,
    replay_bounds = 12,
    replay_stuck = 13,
};

inline std::string ToString(LevelAnalytics value) {
    // The order must follow the enumeration: fail_bounds is 10 and finds its text at index 10. A
    // new value needs its own entry and a larger size; without them, a value of 14 would be sent
    // as "14".
    static constexpr std::array<const char*, 14> names{"success", "replay_fail", "replay_pause", "next_level", "fail", "level_unlock", "first_start", "all_start", "home", "skip_level", "fail_bounds", "fail_repair", "replay_bounds", "replay_stuck"};
    return AnalyticsName(value, names);
}

}  // namespace Korvanta
