/*
 * Answers the dependency check with a status named in the settings and keeps the app log level.
 * The configured name is matched against a table, and the result is scheduled to reach the
 * continuation on a worker thread. The only state kept here is the log level, an atomic that needs
 * no lock.
 */
#include "engine/Services/AppPlatform.h"

#include <array>
#include <atomic>
#include <utility>

#include "engine/Core/Log.h"
#include "engine/Runtime/EngineReset.h"
#include "engine/Services/ServiceConfig.h"
#include "engine/Services/ServiceRecord.h"
#include "engine/Services/ServiceScheduler.h"

namespace Engine {

namespace {

constexpr const char* Service = "appPlatform";

// Used both ways: StatusName turns a value into its name, and the dependency check turns the
// configured name into a value. A new status needs an entry here, or its name will not be
// recognized in the settings.
constexpr std::array<std::pair<DependencyStatus, const char*>, 8> StatusNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

// Indexed by the numeric value of AppLogLevel, so the order must match the enum: Info is 2 and
// gives "Info".
constexpr const char* LevelNames[] = {"Verbose", "Debug", "Info", "Warning", "Error", "Assert"};

std::atomic<AppLogLevel> g_logLevel{AppLogLevel::Info};

const int g_resetHook = RegisterResetHook([] { AppPlatform::Reset(); });

}  // namespace

std::string AppPlatform::StatusName(DependencyStatus status) {
    for (const auto& [value, name] : StatusNames)
        if (value == status) return name;
    // A value outside the table is written as its number, for example 42 as "42".
    return std::to_string(static_cast<int>(status));
}

void AppPlatform::CheckAndFixDependenciesAsync(DependencyContinuation continuation) {
    ServiceRecord::Append(Service, "CheckAndFixDependenciesAsync");
    const std::string answer = ServiceConfig::GetString(Service, "dependencyStatus", "Available");
    if (answer == "never") return;
    DependencyStatus status = DependencyStatus::Available;
    bool known = false;
    for (const auto& [value, name] : StatusNames) {
        if (answer == name) {
            status = value;
            known = true;
        }
    }
    // A misspelled name is logged and the check still completes, because status keeps its initial
    // value Available.
    if (!known) {
        Log::Error("AppPlatform: appPlatform.dependencyStatus \"" + answer + "\" is no dependency status; answering Available");
    }
    ServiceScheduler::Schedule(Service, {ServiceConfig::GetInt(Service, "dependencyFrames", 2), 0.0},
                               ServiceScheduler::Thread::Worker,
                               {"CheckAndFixDependenciesCompleted", {{"status", StatusName(status)}}},
                               [status, continuation = std::move(continuation)] {
                                   if (continuation) continuation(status);
                               });
}

void AppPlatform::SetLogLevel(AppLogLevel level) {
    // The level indexes the array directly, so it must be one of the six enumerators.
    ServiceRecord::Append(Service, "SetLogLevel", {{"level", LevelNames[static_cast<int>(level)]}});
    g_logLevel.store(level);
}

AppLogLevel AppPlatform::LogLevel() { return g_logLevel.load(); }

void AppPlatform::Reset() {
    ServiceScheduler::Cancel(Service);
    g_logLevel.store(AppLogLevel::Info);
}

}  // namespace Engine
