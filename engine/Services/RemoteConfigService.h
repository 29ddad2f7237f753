#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

struct RemoteConfigSettings {
    std::uint64_t minimumFetchIntervalInMilliseconds = 43200000;  // ms, 12 h
    std::uint64_t fetchTimeoutInMilliseconds = 30000;             // ms
};

enum class RemoteValueSource { Static, Default, Remote };

struct RemoteConfigValue {
    RemoteValueSource source = RemoteValueSource::Static;
    std::string stringValue;
};

struct RemoteTaskResult {
    bool faulted = false;  // the task ended with an error
    std::string error;
};

// Local stand-in of the app platform's remote configuration. Settings ("remoteConfig" in
// ServiceConfig):
//   "settingsAnswer"  "ok" | "fail" | "never"   how applying settings ends (default "ok")
//   "fetchAnswer"     "ok" | "fail" | "never"   how a fetch-and-activate ends (default "ok")
//   "settingsFrames"  frames until applying settings ends (default 1)
//   "fetchSeconds"    unscaled seconds a fetch takes (default 1)
//   "values"          {key: value} the service holds remotely; a value that is not a text is sent as
//                     its JSON text
//   "defaults"        {key: value} in-app defaults the service reports with the default source
// Continuations run on the main thread, in a later frame. Every call is written to the ServiceRecord.
class RemoteConfigService {
public:
    using Continuation = std::function<void(const RemoteTaskResult& task)>;

    static RemoteConfigSettings ConfigSettings();
    static void SetConfigSettingsAsync(const RemoteConfigSettings& settings, Continuation continuation);
    static void FetchAndActivateAsync(Continuation continuation);
    // What the service holds now, ordered by key: defaults, replaced by activated remote values.
    static std::vector<std::pair<std::string, RemoteConfigValue>> AllValues();

    // Forgets applied settings and activated values; drops tasks on their way (engine reset).
    static void Reset();
};

}  // namespace Engine
