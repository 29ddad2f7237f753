/*
 * Plays the part of a remote value store whose tasks end later, through the scheduler. Each async
 * call records its request, then gives ScheduleTask a step that changes the shared state on
 * success and a continuation that reports the outcome. One mutex guards the applied settings and
 * the activated values, and it is released before the continuation runs, so a continuation can
 * read both back. In-app defaults are not kept here but read from ServiceConfig on each query.
 */
#include "engine/Services/RemoteConfigService.h"

#include <map>
#include <mutex>

#include "engine/Runtime/EngineReset.h"
#include "engine/Services/ServiceConfig.h"
#include "engine/Services/ServiceRecord.h"
#include "engine/Services/ServiceScheduler.h"

using nlohmann::json;

namespace Engine {

namespace {

constexpr const char* Service = "remoteConfig";

struct RemoteState {
    std::mutex mutex;
    RemoteConfigSettings settings;
    std::map<std::string, std::string> activated;
};

RemoteState& State() {
    static RemoteState state;
    return state;
}

const int g_resetHook = RegisterResetHook([] { RemoteConfigService::Reset(); });

// Gives an empty map when the member is absent or not an object. The number 5 becomes the text 5
// and true becomes the text true, while a text is taken without its JSON quotes.
std::map<std::string, std::string> ValuesOf(const std::string& member) {
    std::map<std::string, std::string> values;
    const json settings = ServiceConfig::Settings(Service);
    auto it = settings.find(member);
    if (it == settings.end() || !it->is_object()) return values;
    for (auto v = it->begin(); v != it->end(); ++v) values[v.key()] = v->is_string() ? v->get<std::string>() : v->dump();
    return values;
}

// Ends a task as configured: the continuation, on the main thread, sees a success or a fault; a task
// that never ends never calls it.
void ScheduleTask(const std::string& answerKey, ServiceScheduler::Delay delay, const std::string& operation,
                  std::function<void()> onSuccess, RemoteConfigService::Continuation continuation) {
    // The outcome is fixed when the request is made; changing the answer later does not affect a
    // task already on its way.
    const std::string answer = ServiceConfig::GetChoice(Service, answerKey, {"ok", "fail", "never"}, "ok");
    if (answer == "never") return;
    RemoteTaskResult result;
    if (answer == "fail") {
        result.faulted = true;
        result.error = "the remote configuration service is unreachable";
    }
    ServiceScheduler::Schedule(Service, delay, ServiceScheduler::Thread::Main,
                               {operation, {{"faulted", result.faulted}}},
                               [result, onSuccess = std::move(onSuccess), continuation = std::move(continuation)] {
                                   // The state changes before the continuation runs, so the
                                   // continuation sees the new values. After a failure the old
                                   // state stays.
                                   if (!result.faulted && onSuccess) onSuccess();
                                   if (continuation) continuation(result);
                               });
}

}  // namespace

RemoteConfigSettings RemoteConfigService::ConfigSettings() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.settings;
}

void RemoteConfigService::SetConfigSettingsAsync(const RemoteConfigSettings& settings, Continuation continuation) {
    ServiceRecord::Append(Service, "SetConfigSettingsAsync",
                          {{"minimumFetchIntervalInMilliseconds", settings.minimumFetchIntervalInMilliseconds},
                           {"fetchTimeoutInMilliseconds", settings.fetchTimeoutInMilliseconds}});
    // The settings are captured by value because the caller's object may be gone when the task
    // ends.
    ScheduleTask("settingsAnswer", {ServiceConfig::GetInt(Service, "settingsFrames", 1), 0.0}, "SetConfigSettingsCompleted",
                 [settings] {
                     auto& state = State();
                     std::lock_guard lock(state.mutex);
                     state.settings = settings;
                 },
                 std::move(continuation));
}

void RemoteConfigService::FetchAndActivateAsync(Continuation continuation) {
    ServiceRecord::Append(Service, "FetchAndActivateAsync");
    ScheduleTask("fetchAnswer", {1, ServiceConfig::GetNumber(Service, "fetchSeconds", 1.0)}, "FetchAndActivateCompleted",
                 [] {
                     // Read when the fetch ends, not when it starts, and before the lock is taken.
                     // The whole map is then replaced, so a key that has left "values" is no
                     // longer activated.
                     auto values = ValuesOf("values");
                     auto& state = State();
                     std::lock_guard lock(state.mutex);
                     state.activated = std::move(values);
                 },
                 std::move(continuation));
}

std::vector<std::pair<std::string, RemoteConfigValue>> RemoteConfigService::AllValues() {
    std::map<std::string, RemoteConfigValue> merged;
    // With defaults a=1, b=2 and an activated b=3, the result is a=1 from Default and b=3 from
    // Remote.
    for (auto& [key, text] : ValuesOf("defaults")) merged[key] = {RemoteValueSource::Default, text};
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        for (const auto& [key, text] : state.activated) merged[key] = {RemoteValueSource::Remote, text};
    }
    return {merged.begin(), merged.end()};
}

void RemoteConfigService::Reset() {
    // Without this, a fetch started before the reset could fill the activated values again
    // afterwards.
    ServiceScheduler::Cancel(Service);
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.settings = {};
    state.activated.clear();
}

}  // namespace Engine
