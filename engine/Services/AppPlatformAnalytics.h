#pragma once

#include <string>

namespace Engine {

// Local stand-in of the app platform's analytics: named events, each with at most one float
// parameter. It only writes them to the ServiceRecord ("appAnalytics").
class AppPlatformAnalytics {
public:
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& parameterName, float parameterValue);
};

}  // namespace Engine
