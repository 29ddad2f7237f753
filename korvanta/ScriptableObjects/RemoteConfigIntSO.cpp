/*
 * Turns remote text into a 32-bit integer, changing the run-time value only after the whole text
 * has parsed.
 */
#include "korvanta/ScriptableObjects/RemoteConfigIntSO.h"

#include <charconv>

#include "engine/Core/Log.h"
#include "engine/Storage/EditorValues.h"

namespace Korvanta {

void RemoteConfigIntSO::SetValue(const std::string& valueStringValue) {
    std::int32_t value = 0;
    const char* begin = valueStringValue.data();
    const char* end = begin + valueStringValue.size();
    // from_chars takes a minus sign but no plus, so "+5" is read from the 5.
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // "12abc" stops before the end and 3000000000 overflows; both are refused, as is empty text.
    if (ec != std::errc() || ptr != end || begin == end) {
        Engine::Log::Warning("Remote value \"" + key + "\": \"" + valueStringValue +
                             "\" is not a decimal integer; keeps " + std::to_string(runtimeValue));
        return;
    }
    runtimeValue = value;
}

void RemoteConfigIntSO::LoadEditorValues(const nlohmann::json& data) {
    RemoteConfigBaseSO::LoadEditorValues(data);
    Engine::EditorValues(*this, data).Read("defaultValue", defaultValue);
}

}  // namespace Korvanta
