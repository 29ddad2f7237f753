/*
 * Writes each analytics event to the ServiceRecord at once and keeps no state.
 */
#include "engine/Services/AppPlatformAnalytics.h"

#include "engine/Services/ServiceRecord.h"

namespace Engine {

void AppPlatformAnalytics::LogEvent(const std::string& name) {
    ServiceRecord::Append("appAnalytics", "LogEvent", {{"name", name}});
}

void AppPlatformAnalytics::LogEvent(const std::string& name, const std::string& parameterName, float parameterValue) {
    // The parameter's name becomes the key: "level" with 3 is recorded as {"level": 3.0} under
    // "parameters".
    ServiceRecord::Append("appAnalytics", "LogEvent",
                          {{"name", name}, {"parameters", {{parameterName, parameterValue}}}});
}

}  // namespace Engine
