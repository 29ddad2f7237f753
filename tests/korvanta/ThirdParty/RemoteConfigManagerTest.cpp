#include "korvanta/ThirdParty/RemoteConfigManager.h"

#include "korvanta/SaveSystem/SaveManager.h"
#include "tests/korvanta/ThirdParty/ThirdPartyFixture.h"

using namespace Korvanta;
using nlohmann::json;
using ThirdPartyTests::FetchResults;

namespace {

using RemoteConfigManagerTest = ThirdPartyTests::ThirdPartyTest;

// The editor defaults of content/data/RemoteConfig.
constexpr int DefaultInterstitial = 60, DefaultUnlock = 3;

TEST_F(RemoteConfigManagerTest, APlatformThatNeverGetsReadyTimesOutOnceAfterTenSecondsOnTheDefaults) {
    for (const char* status : {"never", "UnavailableMissing"}) {
        SCOPED_TRACE(status);
        Start();
        ClearRecord();
        // The log keeps counting across both rounds, so each round checks the increase and not the
        // total.
        const int warningsBefore = log.Count(Engine::LogLevel::Warning, "10 s");
        Set("appPlatform", "dependencyStatus", status);
        // Created before the services start, so that no event is missed, and anew in each round,
        // so that the list begins empty.
        FetchResults fetch;
        StartServices();
        Seconds(9.9);
        EXPECT_TRUE(fetch.results.empty());
        // Brings the total to 29.9 s, long enough for a wrongly repeated time-out to show up as a
        // second result.
        Seconds(20);
        ASSERT_EQ(fetch.results.size(), 1u);
        EXPECT_FALSE(fetch.results[0].first);
        // The time-out can only be noticed in a step, so it may come up to a sixtieth of a second
        // late; the tiny addition absorbs floating-point rounding.
        EXPECT_NEAR(fetch.results[0].second, 10.0, 1.0 / 60 + 1e-9);
        EXPECT_EQ(RemoteValue("interstitial_frequency"), DefaultInterstitial);
        EXPECT_TRUE(Record("remoteConfig").empty()) << "no fetch without the platform";
        EXPECT_FALSE(GlobalVariablesHolderSO::Instance()->IsAppPlatformInited()->Value());
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "10 s") - warningsBefore, 1);
    }
}

TEST_F(RemoteConfigManagerTest, AReadyPlatformFetchesAndAppliesTheRemoteValuesOnceTheSaveLoadHasRun) {
    FetchResults fetch;
    StartServices();
    // The start-up's save load resets the ready flag in the same frame; the platform's answer comes
    // through the dispatcher later and so is not lost to it.
    SaveManager::Instance()->LoadAll();
    // Runs well past ten seconds, so a time-out left running after the fetch would add a second
    // result.
    Seconds(20);
    EXPECT_TRUE(GlobalVariablesHolderSO::Instance()->IsAppPlatformInited()->Value());
    ASSERT_EQ(fetch.results.size(), 1u) << "no time-out after a completed fetch";
    EXPECT_TRUE(fetch.results[0].first);
    EXPECT_LT(fetch.results[0].second, 2.0);
    EXPECT_EQ(RemoteValue("interstitial_frequency"), 45);
    EXPECT_EQ(RemoteValue("free_roam_adbreak"), 120);
    const auto settings = Record("remoteConfig", "SetConfigSettingsAsync");
    ASSERT_EQ(settings.size(), 1u);
    // 60 x 60 x 1000 ms, which is one hour.
    EXPECT_EQ(settings[0]["arguments"]["minimumFetchIntervalInMilliseconds"], 3600000);
}

TEST_F(RemoteConfigManagerTest, AFetchEndingAfterTheTimeOutStillAppliesItsValues) {
    // Two seconds longer than the time-out, so the failure at about 10 s comes first and the
    // success at about 12.1 s second. The time-out ends the wait but does not cancel the fetch.
    Set("remoteConfig", "fetchSeconds", 12.0);
    FetchResults fetch;
    StartServices();
    Seconds(20);
    ASSERT_EQ(fetch.results.size(), 2u);
    EXPECT_FALSE(fetch.results[0].first);
    EXPECT_NEAR(fetch.results[0].second, 10.0, 1.0 / 60 + 1e-9);
    EXPECT_TRUE(fetch.results[1].first);
    EXPECT_NEAR(fetch.results[1].second, 12.1, 0.1);
    EXPECT_EQ(RemoteValue("interstitial_frequency"), 45);
}

TEST_F(RemoteConfigManagerTest, AFailedTaskStillEndsInASuccessEvent) {
    // A failed settings request still goes on to the fetch; a failed fetch leaves the defaults.
    const std::pair<const char*, int> cases[] = {{"settingsAnswer", 45}, {"fetchAnswer", DefaultInterstitial}};
    for (const auto& [failing, interstitial] : cases) {
        SCOPED_TRACE(failing);
        Start();
        ClearRecord();
        Set("remoteConfig", failing, "fail");
        FetchResults fetch;
        StartServices();
        Seconds(20);
        EXPECT_EQ(fetch.results.size(), 1u);
        // Success here says that the sequence has ended, not that values arrived: the failed fetch
        // reports it too and leaves 60 in place. The checked access throws if the list is empty,
        // because the expectation before it does not stop the test.
        EXPECT_TRUE(fetch.results.at(0).first);
        EXPECT_EQ(RemoteValue("interstitial_frequency"), interstitial);
        EXPECT_EQ(Record("remoteConfig", "FetchAndActivateAsync").size(), 1u);
    }
}

// Four cases in one fetch: "fast" is no number, so 60 stays and a warning is logged; "90" is
// applied all the same; the unknown key is ignored without a warning; and 7, which comes only from
// the service's defaults, does not replace 3.
TEST_F(RemoteConfigManagerTest, ABadValueIsSkippedAloneAndUnknownOrDefaultSourcedValuesChangeNothing) {
    Set("remoteConfig", "values", json{{"interstitial_frequency", "fast"}, {"free_roam_adbreak", "90"}, {"mystery", "5"}});
    Set("remoteConfig", "defaults", json{{"free_roam_unlock", "7"}});
    FetchResults fetch;
    StartServices();
    Seconds(5);
    ASSERT_EQ(fetch.results.size(), 1u);
    EXPECT_TRUE(fetch.results[0].first);
    EXPECT_EQ(RemoteValue("interstitial_frequency"), DefaultInterstitial);
    EXPECT_EQ(RemoteValue("free_roam_adbreak"), 90);
    EXPECT_EQ(RemoteValue("free_roam_unlock"), DefaultUnlock);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "interstitial_frequency"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "mystery"), 0);
}

// The two ends of the wait, called by hand: each raises its event and stops the time-out.
TEST_F(RemoteConfigManagerTest, AnEndOfTheWaitRaisesItsResultAndStopsTheTimeOut) {
    Set("appPlatform", "dependencyStatus", "never");
    FetchResults fetch;
    RemoteConfigManager* remote = StartServices()->RemoteConfig();
    ASSERT_NE(remote, nullptr);
    Seconds(1);
    remote->OnFetch(false);
    EXPECT_TRUE(remote->IsTimerEnded());
    // Now 16 s after the start, past the point where the time-out would have fired.
    Seconds(15);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "10 s"), 0) << "no time-out after an end";
    // Calling an end again still raises its event, as nothing filters out later ones. That gives
    // false from the first OnFetch, false from OnTimeOut and true from the last OnFetch.
    remote->OnTimeOut();
    remote->OnFetch(true);
    std::vector<bool> values;
    for (const auto& [value, time] : fetch.results) values.push_back(value);
    EXPECT_EQ(values, (std::vector<bool>{false, false, true}));
}

TEST_F(RemoteConfigManagerTest, PausedTimeHoldsTheTimeOut) {
    Set("appPlatform", "dependencyStatus", "never");
    FetchResults fetch;
    // Set before the services start, so the wait begins while time stands still.
    Engine::Time::SetTimeScale(0);
    StartServices();
    Seconds(30);
    EXPECT_TRUE(fetch.results.empty());
    Engine::Time::SetTimeScale(1);
    // Just over the full ten seconds: none of the 30 paused seconds may count towards the wait.
    Seconds(10.1);
    EXPECT_EQ(fetch.results.size(), 1u);
}

}  // namespace
