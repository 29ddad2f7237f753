#pragma once

#include <functional>
#include <string>

namespace Engine {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

enum class AppLogLevel { Verbose, Debug, Info, Warning, Error, Assert };

// Local stand-in of the app platform's core: the dependency check and the default app instance.
// Settings ("appPlatform" in ServiceConfig):
//   "dependencyStatus"  a DependencyStatus name ("Available", "UnavailableMissing", ...) or "never"
//                       (the check never ends, as with no network); default "Available"
//   "dependencyFrames"  frames until the check ends (default 2)
// The check's continuation runs on the services' worker thread, as the real library's does. Every
// call is written to the ServiceRecord.
class AppPlatform {
public:
    using DependencyContinuation = std::function<void(DependencyStatus status)>;

    static void CheckAndFixDependenciesAsync(DependencyContinuation continuation);
    // The default app instance's log level.
    static void SetLogLevel(AppLogLevel level);
    static AppLogLevel LogLevel();

    static std::string StatusName(DependencyStatus status);

    // Drops a check on its way and forgets the log level (engine reset).
    static void Reset();
};

}  // namespace Engine
