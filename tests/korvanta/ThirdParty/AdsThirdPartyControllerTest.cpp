/*
 * Sends ad requests through the event hub and reads back, from the record of service calls, what
 * the ads controller passed on: placements, load retries, results, analytics and the minimum time
 * between interstitials. The usual path is to set how the service answers, start the services, let
 * simulated seconds pass so that the loads finish, raise an event and compare the record. Answers
 * have to be set before the step they concern, and clearing the record before a request keeps
 * earlier calls out of the comparison.
 */
#include "korvanta/ThirdParty/AdsThirdPartyController.h"

#include <optional>
#include <tuple>

#include "engine/Runtime/FrameLoop.h"
#include "engine/Services/AdService.h"
#include "engine/Services/MainThreadDispatcher.h"
#include "tests/korvanta/ThirdParty/ThirdPartyFixture.h"

using namespace Korvanta;
using Strings = std::vector<std::string>;

namespace {

using AdsThirdPartyControllerTest = ThirdPartyTests::ThirdPartyTest;

// The results of RewardedResult while it lives.
struct RewardedResults {
    // Subscribes its own address, so the object has to stay in place until the destructor takes
    // the same delegate off the hub.
    RewardedResults() {
        EventManager::OnRewardedResult += Engine::Delegate<void(RewardedType, bool)>(this, &RewardedResults::On);
    }
    ~RewardedResults() {
        EventManager::OnRewardedResult -= Engine::Delegate<void(RewardedType, bool)>(this, &RewardedResults::On);
    }
    void On(RewardedType type, bool success) { results.emplace_back(type, success); }
    std::vector<std::pair<RewardedType, bool>> results;
};

// Keeps the order of the calls, so a comparison checks order and count as well as the tags.
Strings Placements(const std::vector<nlohmann::json>& shows) {
    Strings tags;
    for (const auto& line : shows) tags.push_back(line["arguments"]["placement"]);
    return tags;
}

TEST_F(AdsThirdPartyControllerTest, TheInterstitialGatePassesOncePerIntervalAndTakesTheRemoteInterval) {
    // With no fetch answer the limit stays at its starting 30 s until the test raises the fetch
    // event itself.
    Set("remoteConfig", "fetchAnswer", "never");
    AdsThirdPartyController* ads = StartServices()->AdsController();
    Seconds(1);  // started, banner shown, first interstitial loaded
    ASSERT_TRUE(EventManager::IsInterstitialAvailable());
    EXPECT_TRUE(Engine::AdService::IsBannerShown());

    // The timer starts at the interval, so the first request passes at once.
    ClearRecord();
    EventManager::ShowInterstitial(InterstitialType::GarageBack);
    EXPECT_EQ(Placements(Record("ads", "ShowInterstitial")), Strings{"garage_back"});
    EXPECT_FALSE(Engine::AdService::IsBannerShown());
    // A shown ad is logged twice, first under its source, which is level here, and then under all.
    EXPECT_EQ(DesignEvents(), (Strings{"ads:level:interstitial:garage_back:seen", "ads:all:interstitial:garage_back:seen"}));
    Seconds(2);  // dismissed: the banner is back and the next interstitial loaded
    EXPECT_TRUE(Engine::AdService::IsBannerShown());
    ASSERT_TRUE(EventManager::IsInterstitialAvailable());

    // The waits are worked out from the timer: if it stands at 2, this steps 8 s and the request
    // at 10 is refused.
    Seconds(10 - ads->IntersitialTimer());
    EventManager::ShowInterstitial(InterstitialType::LevelEnd);  // 10 s after the passed one
    EXPECT_EQ(Record("ads", "ShowInterstitial").size(), 1u);
    // From 10 this steps 20 s and one frame of 1/60 s more, so rounding in the summed times cannot
    // leave the timer just short of 30.
    Seconds(30 - ads->IntersitialTimer() + 1.0 / 60);
    EventManager::ShowInterstitial(InterstitialType::LevelEnd);
    // The refused request is dropped and not kept for later, so game_over appears once.
    EXPECT_EQ(Placements(Record("ads", "ShowInterstitial")), (Strings{"garage_back", "game_over"}));
    EXPECT_EQ(ads->IntersitialTimer(), 0);

    EventManager::RemoteConfigFetch(false);
    EXPECT_EQ(ads->IntersitialTimerLimit(), 30);
    EventManager::RemoteConfigFetch(true);  // the holder's value: its default without a fetch
    EXPECT_EQ(ads->IntersitialTimerLimit(), 60);

    // Begins a new run in which the fetch does answer; the controller is taken afresh because the
    // old pointer belongs to the run before.
    Start();
    ads = StartServices()->AdsController();
    Seconds(3);  // fetched "45"
    EXPECT_EQ(ads->IntersitialTimerLimit(), 45);
}

TEST_F(AdsThirdPartyControllerTest, PlacementsFollowFreeRoamAndUnknownTypesAreLogged) {
    // Holds the expected tags outside and inside free roam. Among the interstitials they differ
    // for Pause and Stuck, and among the rewards below for Repair.
    struct Case {
        InterstitialType type;
        const char* level;
        const char* freeRoam;
    };
    const Case interstitials[] = {
        {InterstitialType::GarageBack, "garage_back", "garage_back"},
        {InterstitialType::LevelEnd, "game_over", "game_over"},
        {InterstitialType::Pause, "pause_level", "pause_free_roam"},
        {InterstitialType::OutOfBounds, "out_of_bounds", "out_of_bounds"},
        {InterstitialType::Stuck, "stuck_level", "stuck_free_roam"},
        {InterstitialType::FreeRoam, "free_roam", "free_roam"},
        {InterstitialType::BeforeLevel, "before_level", "before_level"},
    };
    for (const Case& c : interstitials) {
        EXPECT_EQ(ToString(AdsThirdPartyController::InterstitialPlacement(c.type, false)), c.level);
        EXPECT_EQ(ToString(AdsThirdPartyController::InterstitialPlacement(c.type, true)), c.freeRoam);
    }
    for (const auto& [type, level, freeRoam] :
         {std::tuple{RewardedType::SkipLevel, "skip_level", "skip_level"},
          std::tuple{RewardedType::Repair, "repair_level", "repair_free_roam"},
          std::tuple{RewardedType::VehicleUnlock, "car_unlock", "car_unlock"},
          std::tuple{RewardedType::RespawnRefill, "reset", "reset"},
          std::tuple{RewardedType::ExtraChance, "extra_chance", "extra_chance"}}) {
        // Dereferenced because a reward can be without a placement, as the unknown type further
        // down is; an unknown interstitial gets undefined instead.
        EXPECT_EQ(ToString(*AdsThirdPartyController::RewardedPlacement(type, false)), level);
        EXPECT_EQ(ToString(*AdsThirdPartyController::RewardedPlacement(type, true)), freeRoam);
    }

    // In free roam the tag and the analytics source both say so.
    SetFreeRoam(true);
    StartServices();
    Seconds(1);
    ClearRecord();
    EventManager::ShowInterstitial(InterstitialType::Pause);
    EXPECT_EQ(Placements(Record("ads", "ShowInterstitial")), Strings{"pause_free_roam"});
    EXPECT_EQ(DesignEvents().front(), "ads:free_roam:interstitial:pause_free_roam:seen");

    // An unknown interstitial is still shown, as undefined; an unknown reward shows nothing.
    Seconds(46);  // past the fetched interval of 45 s
    EventManager::ShowInterstitial(static_cast<InterstitialType>(42));
    EventManager::ShowRewarded(static_cast<RewardedType>(42));
    EXPECT_EQ(Placements(Record("ads", "ShowInterstitial")), (Strings{"pause_free_roam", "undefined"}));
    EXPECT_TRUE(Record("ads", "ShowRewardedVideo").empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "42 is undefined placement!"), 2);
}

TEST_F(AdsThirdPartyControllerTest, ARewardedVideoReportsItsResultWhenDismissed) {
    RewardedResults rewarded;
    int readyEvents = 0;
    // Kept in a variable because the removal at the end needs this very delegate, and that has to
    // happen before readyEvents, captured by reference, goes away.
    Engine::Delegate<void()> countReady([&readyEvents] { ++readyEvents; });
    EventManager::OnRewardedReady += countReady;
    StartServices();
    Seconds(1);
    EXPECT_EQ(readyEvents, 1);
    ASSERT_TRUE(EventManager::IsRewardedAvailable());

    ClearRecord();
    EventManager::ShowRewarded(RewardedType::Repair);
    EXPECT_EQ(Placements(Record("ads", "ShowRewardedVideo")), Strings{"repair_level"});
    EXPECT_FALSE(Engine::AdService::IsBannerShown());
    Seconds(2);
    EXPECT_EQ(rewarded.results, (std::vector<std::pair<RewardedType, bool>>{{RewardedType::Repair, true}}));
    EXPECT_TRUE(Engine::AdService::IsBannerShown());
    EXPECT_EQ(DesignEvents(), (Strings{"ads:level:rewarded:repair_level:click", "ads:all:rewarded:repair_level:click",
                                       "ads:level:rewarded:repair_level:watched", "ads:all:rewarded:repair_level:watched"}));
    EXPECT_EQ(readyEvents, 2) << "the next video was loaded";

    // Closed before the end, right after a completed one: no reward, and still reported as watched.
    Set("ads", "rewardedCompletes", false);
    ClearRecord();
    EventManager::ShowRewarded(RewardedType::ExtraChance);
    Seconds(2);
    EXPECT_EQ(rewarded.results.back(), std::make_pair(RewardedType::ExtraChance, false));
    EXPECT_EQ(DesignEvents().back(), "ads:all:rewarded:extra_chance:watched");

    // Nothing ready: a load starts, no result comes.
    Set("ads", "rewardedVideoLoad", "never");
    EventManager::ShowRewarded(RewardedType::SkipLevel);  // uses the video loaded after the last dismiss
    Seconds(2);
    // Taken after the last loaded video has been shown and dismissed, so a higher count later
    // could come from nothing but the request below.
    const std::size_t results = rewarded.results.size();
    EventManager::ShowRewarded(RewardedType::SkipLevel);
    Seconds(5);
    EXPECT_EQ(rewarded.results.size(), results);
    EventManager::OnRewardedReady -= countReady;
}

TEST_F(AdsThirdPartyControllerTest, TwoFailedLoadsInARowStopThatFormatForTheRun) {
    Set("ads", "interstitialLoad", "fail");
    Set("remoteConfig", "fetchAnswer", "never");
    AdsThirdPartyController* ads = StartServices()->AdsController();
    Seconds(10);
    // The first load fails and is retried once; the second failure brings no third load in the ten
    // seconds.
    EXPECT_EQ(Record("ads", "LoadInterstitial").size(), 2u);
    EXPECT_EQ(ads->InterstitialRequestCount(), 2);
    EXPECT_EQ(ads->BannerRequestCount(), 0) << "a ready banner clears its count";
    // Rewarded videos are not set to fail, so one request is enough; its count stays at 1 where
    // the banner's is cleared.
    EXPECT_EQ(ads->RewardedVideoRequestCount(), 1);

    EventManager::ShowInterstitial(InterstitialType::Stuck);  // passes the gate, shows nothing
    Seconds(10);
    // The timer began at 30, and after a refused request it would still be at least that. Set to
    // zero by the pass, it reads about 10 after the wait.
    EXPECT_LT(ads->IntersitialTimer(), 11) << "the request passed the gate";
    EXPECT_EQ(Record("ads", "LoadInterstitial").size(), 2u);
    EXPECT_TRUE(Record("ads", "ShowInterstitial").empty());
}

TEST_F(AdsThirdPartyControllerTest, ServiceCallbacksChangeNothingUntilTheDispatcherRuns) {
    Set("ads", "bannerLoad", "fail");
    AdsThirdPartyController* ads = StartServices()->AdsController();
    bool checked = false;
    // Runs after the service threads have finished for the frame, before the dispatcher's pass.
    const int hook = Engine::FrameLoop::AddHook(Engine::FrameStage::PreUpdate, -1, [&] {
        // Acts once, in the first frame with a recorded failure; in later frames the retry has
        // already raised the count.
        if (checked || Record("ads", "bannerFail").empty()) return;
        checked = true;
        // The failure is recorded but its handler is still queued, so the count is that of the
        // first load.
        EXPECT_EQ(ads->BannerRequestCount(), 1);
        EXPECT_GT(Engine::MainThreadDispatcher::PendingCount(), 0u);
    });
    Seconds(1);
    // The hook captures locals by reference, so it has to go before they do, and before an
    // assertion that may leave the test early.
    Engine::FrameLoop::RemoveHook(hook);
    ASSERT_TRUE(checked);
    EXPECT_EQ(ads->BannerRequestCount(), 2) << "the fail handler retried on the main thread";
}

TEST_F(AdsThirdPartyControllerTest, ADisabledServiceManagerLetsGoOfTheHubAndConsentChangesReachTheService) {
    ThirdPartyManager* manager = StartServices();
    Seconds(1);
    const auto start = Record("ads", "Start");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0]["arguments"]["consent"], "0") << "no consent answer yet at start-up";

    manager->OnConsentChanged(true);
    EXPECT_TRUE(Engine::AdService::Consent());
    manager->OnConsentChanged(false);  // withdrawn on the consent form
    EXPECT_FALSE(Engine::AdService::Consent());

    // Shows that the answer was yes before, so the no below comes from disabling the manager.
    ASSERT_TRUE(EventManager::IsInterstitialAvailable());
    manager->SetEnabled(false);
    EXPECT_FALSE(EventManager::IsInterstitialAvailable());
    EXPECT_FALSE(EventManager::IsRewardedAvailable());
    EventManager::ShowInterstitial(InterstitialType::GarageBack);
    EventManager::ShowRewarded(RewardedType::Repair);
    // Would move the limit to 60 if anything were still listening; the 30 at the end shows that
    // nothing is.
    EventManager::RemoteConfigFetch(true);
    EXPECT_TRUE(Record("ads", "ShowInterstitial").empty());
    EXPECT_TRUE(Record("ads", "ShowRewardedVideo").empty());
    EXPECT_EQ(manager->AdsController()->IntersitialTimerLimit(), 30);
}

TEST_F(AdsThirdPartyControllerTest, AServiceThatFailsToStartGetsNoLoadsAndAnswersNoQuery) {
    Set("ads", "initialize", "error");
    StartServices();
    Seconds(2);
    // Requests are raised after the failed start as well, because one that finds nothing ready
    // normally starts a load.
    EventManager::ShowInterstitial(InterstitialType::GarageBack);
    EventManager::ShowRewarded(RewardedType::Repair);
    Seconds(2);
    for (const char* load : {"LoadBanner", "LoadInterstitial", "LoadRewardedVideo"}) EXPECT_TRUE(Record("ads", load).empty()) << load;
    EXPECT_FALSE(EventManager::IsInterstitialAvailable());
    EXPECT_FALSE(EventManager::IsRewardedAvailable());
}

}  // namespace
