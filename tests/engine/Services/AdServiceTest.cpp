/*
 * Plays simulated ads through the ad service and checks which callbacks arrive, in what order and
 * on which thread. Each test sets the simulated behaviour in ServiceConfig, installs a recording
 * listener, starts the service and then advances frames to let loads and shows run their time.
 * Callbacks come on worker threads, so a test calls JoinWorkers before it reads what they
 * recorded.
 */
#include "engine/Services/AdService.h"

#include <string>
#include <thread>
#include <vector>

#include "engine/Services/ServiceScheduler.h"
#include "tests/engine/Services/ServicesFixture.h"

using Engine::AdService;
using Engine::ServiceConfig;
using nlohmann::json;

namespace {

using AdServiceTest = ServicesTests::ServicesTest;

// The callbacks one run saw, in order, with the thread each came on.
struct Calls {
    // The two lists grow together, one entry per callback. They have no lock, so they may be read
    // only once the workers have been joined.
    std::vector<std::string> names;
    std::vector<std::thread::id> threads;

    // The returned lambda takes and ignores any arguments, so one helper fits callbacks of every
    // signature. It holds this object's address, so the Calls object must stay in place for as
    // long as the listener can be called.
    auto Note(const char* name) {
        return [this, name](auto&&...) {
            names.push_back(name);
            threads.push_back(std::this_thread::get_id());
        };
    }

    Engine::AdServiceListener Listener() {
        Engine::AdServiceListener l;
        l.bannerReady = Note("bannerReady");
        l.bannerImpression = Note("bannerImpression");
        l.interstitialReady = Note("interstitialReady");
        l.interstitialFail = Note("interstitialFail");
        l.interstitialFailToShow = Note("interstitialFailToShow");
        l.interstitialShow = Note("interstitialShow");
        l.interstitialDismiss = Note("interstitialDismiss");
        l.rewardedVideoReady = Note("rewardedVideoReady");
        l.rewardedVideoShow = Note("rewardedVideoShow");
        l.rewardedVideoComplete = Note("rewardedVideoComplete");
        l.rewardedVideoDismiss = Note("rewardedVideoDismiss");
        return l;
    }
};

// The application id contains the word "secret" so that a test can search the service record for
// it.
Engine::AdServiceConfig TestConfig() { return {"app-id-secret", "i-zone", "r-zone", "b-zone", "1:"}; }

TEST_F(AdServiceTest, ATestModeAdLoadsShowsAndIsDismissedOnTheServiceThread) {
    ServiceConfig::Set("ads", "loadSeconds", 0.5);
    ServiceConfig::Set("ads", "showSeconds", 1.0);
    Calls calls;
    AdService::SetListener(calls.Listener());
    bool initialized = false;
    AdService::Start(TestConfig(), [&](bool ok, const std::string&) { initialized = ok; });
    EXPECT_FALSE(AdService::IsInitialized());
    Frame(3);
    // The start callback writes the flag from another thread, so the join must come before the
    // flag is read.
    Engine::ServiceScheduler::JoinWorkers();
    ASSERT_TRUE(initialized);

    AdService::LoadBanner(Engine::BannerPosition::Bottom, true);
    AdService::LoadRewardedVideo();
    Frame(20);  // 0.33 s: still loading
    EXPECT_FALSE(AdService::IsRewardedVideoReady());
    // Forty frames at 60 per second make 0.67 s, past the configured load time of 0.5 s.
    Frame(20);
    Engine::ServiceScheduler::JoinWorkers();
    EXPECT_TRUE(AdService::IsRewardedVideoReady());
    EXPECT_TRUE(AdService::IsBannerShown());

    AdService::ShowRewardedVideo("repair_level");
    EXPECT_FALSE(AdService::IsRewardedVideoReady()) << "a shown ad is used up";
    // Seventy frames are about 1.17 s, enough for the 1 s show to run to its end.
    Frame(70);
    Engine::ServiceScheduler::JoinWorkers();
    EXPECT_EQ(calls.names, (std::vector<std::string>{"bannerReady", "bannerImpression", "rewardedVideoReady",
                                                      "rewardedVideoShow", "rewardedVideoComplete", "rewardedVideoDismiss"}));
    for (std::thread::id thread : calls.threads) EXPECT_NE(thread, std::this_thread::get_id());

    // The record holds every call and callback, and the ids only by their length.
    const auto lines = RecordLines();
    EXPECT_EQ(lines.front()["operation"], "Start");
    // "app-id-secret" has 13 characters, and that length is all the record keeps of it.
    EXPECT_EQ(lines.front()["arguments"]["applicationId"], json({{"length", 13}}));
    for (const json& line : lines) EXPECT_EQ(line.dump().find("secret"), std::string::npos) << line.dump();
    EXPECT_EQ(lines.back()["operation"], "rewardedVideoDismiss");
}

TEST_F(AdServiceTest, FailuresAndUnreadyShowsAnswerAsConfigured) {
    ServiceConfig::Set("ads", "interstitialLoad", "fail");
    ServiceConfig::Set("ads", "rewardedVideoLoad", "never");
    Calls calls;
    AdService::SetListener(calls.Listener());
    AdService::LoadInterstitial();  // before the start: no answer at all
    // The start callback is optional, and null is accepted.
    AdService::Start(TestConfig(), nullptr);
    Frame(3);
    AdService::LoadInterstitial();
    AdService::LoadRewardedVideo();
    // The load asked for just above has not ended yet, so the show fails first and the load
    // failure follows. This gives the order expected below.
    AdService::ShowInterstitial("pause_level");
    Frame(60);
    Engine::ServiceScheduler::JoinWorkers();
    // A single interstitialFail also shows that the load requested before the start was dropped
    // and not queued for later.
    EXPECT_EQ(calls.names, (std::vector<std::string>{"interstitialFailToShow", "interstitialFail"}));
    EXPECT_FALSE(AdService::IsRewardedVideoReady());
}

TEST_F(AdServiceTest, ARewardedVideoClosedEarlyIsDismissedWithoutCompletion) {
    ServiceConfig::Set("ads", "rewardedCompletes", false);
    Calls calls;
    AdService::SetListener(calls.Listener());
    AdService::Start(TestConfig(), nullptr);
    Frame(3);
    AdService::LoadRewardedVideo();
    // The load time is not configured here, so the test relies on the default fitting into 60
    // frames.
    Frame(60);
    AdService::ShowRewardedVideo("reset");
    Frame(90);
    Engine::ServiceScheduler::JoinWorkers();
    // Show and dismiss arrive as usual. Only the completion between them is absent, so code
    // granting a reward must wait for that callback and not for the dismissal.
    EXPECT_EQ(calls.names, (std::vector<std::string>{"rewardedVideoReady", "rewardedVideoShow", "rewardedVideoDismiss"}));
}

}  // namespace
