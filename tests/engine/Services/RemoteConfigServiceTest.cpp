/*
 * Drives remote config and the dependency check through the frame loop: a test writes settings
 * under a service name, starts an asynchronous call, steps frames and looks at what the callback
 * left in a local. The configured strings choose the answer, including "never", for which the
 * callback does not run at all. An empty optional therefore means that no answer has come yet.
 */
#include "engine/Services/RemoteConfigService.h"

#include <map>
#include <optional>
#include <thread>

#include "engine/Services/AppPlatform.h"
#include "engine/Services/ServiceScheduler.h"
#include "tests/engine/Services/ServicesFixture.h"

using Engine::RemoteConfigService;
using Engine::RemoteValueSource;
using Engine::ServiceConfig;
using nlohmann::json;

namespace {

using AppPlatformServicesTest = ServicesTests::ServicesTest;

// Flattens AllValues into a map of source and text, so that one comparison covers keys, origins
// and values, whatever order the service lists them in.
std::map<std::string, std::pair<RemoteValueSource, std::string>> Values() {
    std::map<std::string, std::pair<RemoteValueSource, std::string>> values;
    for (const auto& [key, value] : RemoteConfigService::AllValues()) values[key] = {value.source, value.stringValue};
    return values;
}

TEST_F(AppPlatformServicesTest, AFetchActivatesTheRemoteValuesOverTheDefaults) {
    // b is in both sets so that the fetch has something to override; a exists only remotely and c
    // only as a default. The number 7 is later read back as the text "7".
    ServiceConfig::Set("remoteConfig", "values", json{{"a", "45"}, {"b", 7}});
    ServiceConfig::Set("remoteConfig", "defaults", json{{"b", "1"}, {"c", "2"}});
    ServiceConfig::Set("remoteConfig", "fetchSeconds", 1.0);
    using Values_t = std::map<std::string, std::pair<RemoteValueSource, std::string>>;
    EXPECT_EQ(Values(), (Values_t{{"b", {RemoteValueSource::Default, "1"}}, {"c", {RemoteValueSource::Default, "2"}}}));

    std::optional<bool> faulted;
    RemoteConfigService::FetchAndActivateAsync([&](const Engine::RemoteTaskResult& task) { faulted = task.faulted; });
    // At about 60 frames to a second this is 0.5 s, short of the fetch's 1.0 s; the 40 frames that
    // follow bring it to about 1.17 s.
    Frame(30);
    EXPECT_FALSE(faulted.has_value()) << "the fetch takes a second of network time";
    Frame(40);
    ASSERT_EQ(faulted, std::optional<bool>(false));
    EXPECT_EQ(Values(), (Values_t{{"a", {RemoteValueSource::Remote, "45"}},
                                  {"b", {RemoteValueSource::Remote, "7"}},
                                  {"c", {RemoteValueSource::Default, "2"}}}));
}

TEST_F(AppPlatformServicesTest, FailedAndNeverEndingTasksActivateNothing) {
    ServiceConfig::Set("remoteConfig", "values", json{{"a", "45"}});
    ServiceConfig::Set("remoteConfig", "settingsAnswer", "fail");
    ServiceConfig::Set("remoteConfig", "fetchAnswer", "never");
    std::optional<bool> settingsFaulted;
    bool fetchEnded = false;
    RemoteConfigService::SetConfigSettingsAsync({0, 1000}, [&](const Engine::RemoteTaskResult& task) { settingsFaulted = task.faulted; });
    RemoteConfigService::FetchAndActivateAsync([&](const Engine::RemoteTaskResult&) { fetchEnded = true; });
    // About ten seconds of frames, so a fetch that was merely slow would have had time to answer.
    Frame(600);
    EXPECT_EQ(settingsFaulted, std::optional<bool>(true));
    // Neither 0 nor 1000 from the failed request may show up here.
    EXPECT_EQ(RemoteConfigService::ConfigSettings().minimumFetchIntervalInMilliseconds, 43200000u) << "not applied";
    EXPECT_FALSE(fetchEnded);
    EXPECT_TRUE(RemoteConfigService::AllValues().empty());
}

TEST_F(AppPlatformServicesTest, TheDependencyCheckAnswersItsStatusOnTheWorkerOrNever) {
    struct Case {
        const char* configured;
        std::optional<Engine::DependencyStatus> expected;
    };
    const Case cases[] = {{"Available", Engine::DependencyStatus::Available},
                          {"UnavailableMissing", Engine::DependencyStatus::UnavailableMissing},
                          {"never", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configured);
        // Each case starts on a new harness instead of on what the previous one left pending.
        FreshEngine();
        ServiceConfig::Set("appPlatform", "dependencyStatus", c.configured);
        std::optional<Engine::DependencyStatus> status;
        std::thread::id thread;
        Engine::AppPlatform::CheckAndFixDependenciesAsync([&](Engine::DependencyStatus s) {
            status = s;
            thread = std::this_thread::get_id();
        });
        Frame(10);
        // The callback writes status and thread from a worker, so the join has to come before they
        // are read; without it the reads would race with the writes.
        Engine::ServiceScheduler::JoinWorkers();
        EXPECT_EQ(status, c.expected);
        // With "never" the callback does not run and thread keeps its initial value, so there is
        // nothing to compare.
        if (status) {
            EXPECT_NE(thread, std::this_thread::get_id());
        }
    }
}

}  // namespace
