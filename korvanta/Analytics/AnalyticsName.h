#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace Korvanta {

// The text an analytics enumeration value is sent as: its name, or its decimal number when the value
// lies outside the enumeration (a cast from a bad integer).
template <class Enum, std::size_t N>
std::string AnalyticsName(Enum value, const std::array<const char*, N>& names) {
    const auto index = static_cast<long long>(value);
    if (index >= 0 && static_cast<std::size_t>(index) < N) return names[static_cast<std::size_t>(index)];
    return std::to_string(index);
}

}  // namespace Korvanta
