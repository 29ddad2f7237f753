#include "korvanta/Analytics/AnalyticsManager.h"

#include <cmath>
#include <functional>
#include <limits>

#include "korvanta/SaveSystem/SaveManager.h"
#include "korvanta/ScriptableObjects/AllVehiclesHolderSO.h"
#include "tests/korvanta/Analytics/GameServicesFixture.h"

using namespace Korvanta;
using nlohmann::json;
using Strings = std::vector<std::string>;

namespace {

using AnalyticsManagerTest = GameServicesTests::GameServicesTest;

// All rows share one manager, and an id that goes out once per device stays used up from row to
// row, so such an id may stand in one row only.
TEST_F(AnalyticsManagerTest, EachReportSendsItsDesignEventIdsInAndOutOfFreeRoam) {
    struct Case {
        const char* what;
        bool freeRoam;
        std::function<void(AnalyticsManager&)> report;
        Strings events;
    };
    const Case cases[] = {
        {"level", false, [](AnalyticsManager& a) { a.LogLevel(3, LevelAnalytics::success); }, {"levels:3:success"}},
        {"level in free roam", true, [](AnalyticsManager& a) { a.LogLevel(3, LevelAnalytics::all_start); },
         {"levels:free_roam:all_start"}},
        {"first start", false, [](AnalyticsManager& a) { a.LogLevelFirstStart(2); }, {"levels:first_start:2"}},
        {"car select", false, [](AnalyticsManager& a) { a.LogCarSelect("hatch", 1); }, {"car_select:hatch:1"}},
        {"car select in free roam", true, [](AnalyticsManager& a) { a.LogCarSelect("hatch", 1); },
         {"car_select:hatch:free_roam"}},
        {"race state", false, [](AnalyticsManager& a) { a.LogCarSelectRaceState("van", 0, RaceStateAnalytics::replay); },
         {"car_select:van:0:race_state:replay"}},
        {"car unlock", false, [](AnalyticsManager& a) { a.LogCarUnlock("van", 2, CarUnlockAnalytics::watched); },
         {"car_unlock:van:2:watched"}},
        {"respawn keeps the index in free roam", true, [](AnalyticsManager& a) { a.LogCheckpointRespawn(4, 2); },
         {"levels:4:reset:2"}},
        {"interstitial, source first, then all", false,
         [](AnalyticsManager& a) {
             a.LogInterstitialAd(AdTypeAnalytics::interstitial, AdInterstitialPlacementAnalytics::garage_back,
                                 AdStateAnalytics::seen);
         },
         {"ads:level:interstitial:garage_back:seen", "ads:all:interstitial:garage_back:seen"}},
        {"rewarded in free roam", true,
         [](AnalyticsManager& a) {
             // Free roam changes only the first id, from ads:level to ads:free_roam; the second
             // keeps ads:all in both modes.
             a.LogRewardedAd(AdTypeAnalytics::rewarded, AdRewardedPlacementAnalytics::repair_free_roam,
                             AdStateAnalytics::click);
         },
         {"ads:free_roam:rewarded:repair_free_roam:click", "ads:all:rewarded:repair_free_roam:click"}},
        {"a value outside its enumeration goes as its number", false,
         [](AnalyticsManager& a) { a.LogLevel(1, static_cast<LevelAnalytics>(42)); }, {"levels:1:42"}},
    };
    AnalyticsManager* analytics = StartAnalytics();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // DesignEvents reads the whole file, so without this the second row would also find
        // levels:3:success from the first.
        ClearRecord();
        SetFreeRoam(c.freeRoam);
        c.report(*analytics);
        EXPECT_EQ(DesignEvents(), c.events);
    }
}

TEST_F(AnalyticsManagerTest, FreeRoamPlayTimeFillsItsBucketAndReachesTheAppPlatformOnlyWhenReady) {
    // Each lower bound belongs to its own bucket: 59.9 is still 0_1 while 60.0 is already 1_3. NaN
    // compares false with every threshold and is expected in the lowest bucket.
    const std::pair<float, const char*> bounds[] = {
        {59.9f, "free_roam_0_1"},  {60.0f, "free_roam_1_3"},  {179.9f, "free_roam_1_3"},
        {180.0f, "free_roam_3_5"}, {299.9f, "free_roam_3_5"}, {300.0f, "free_roam_5_"},
        {std::numeric_limits<float>::quiet_NaN(), "free_roam_0_1"},
    };
    for (const auto& [playtime, bucket] : bounds) {
        SCOPED_TRACE(playtime);
        EXPECT_EQ(ToString(AnalyticsManager::PlaytimeBucket(playtime)), bucket);
    }

    AnalyticsManager* analytics = StartAnalytics();
    ClearRecord();
    analytics->LogFreeRoam(75);
    EXPECT_EQ(Record("gameAnalytics", "SetCustomDimension01").size(), 1u);
    EXPECT_TRUE(Record("appAnalytics").empty()) << "the app platform is not ready";

    // The flag goes up after Init on the same manager, so the manager has to notice the change
    // without being started again.
    GlobalVariablesHolderSO::Instance()->IsAppPlatformInited()->SetValue(true);
    ClearRecord();
    analytics->LogFreeRoam(200);
    // Controllers in their order: the design-event one first, then the app platform's.
    const auto lines = Record();
    // Stops here on a wrong count, since the lines below index into the vector. The 200 seconds
    // lie between 180 and 300, hence free_roam_3_5, and the event still carries the exact time.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["arguments"], json({{"dimension", "free_roam_3_5"}}));
    EXPECT_EQ(lines[1]["arguments"], json({{"name", "free_roam_3_5"}}));
    EXPECT_EQ(lines[2]["arguments"], json({{"name", "free_roam"}, {"parameters", {{"playtime", 200.0}}}}));
}

TEST_F(AnalyticsManagerTest, InitStartsTheServicesInControllerOrder) {
    StartAnalytics();
    const auto lines = Record();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["service"], "gameAnalytics");
    EXPECT_EQ(lines[0]["operation"], "Initialize");
    EXPECT_EQ(lines[1]["service"], "attribution");
    // The token is recorded as its length, 12, not as its text.
    EXPECT_EQ(lines[1]["arguments"], json({{"appToken", {{"length", 12}}}, {"environment", "production"}}));
}

TEST_F(AnalyticsManagerTest, OnceOnlyReportsGoOutOncePerDeviceAcrossASaveAndALoad) {
    // First run on a fresh device: the save load unlocks the first vehicle and reports it.
    AnalyticsManager* analytics = StartAnalytics();
    // Comes after StartAnalytics because the load itself reports an unlock, so the manager has to
    // exist by then.
    SaveManager::Instance()->LoadAll();
    const std::string firstCar = AllVehiclesHolderSO::Instance()->VehicleDatabases().front()->ID();
    analytics->LogLevel(3, LevelAnalytics::level_unlock);
    analytics->LogLevel(3, LevelAnalytics::level_unlock);
    analytics->LogLevel(3, LevelAnalytics::first_start);
    analytics->LogLevel(3, LevelAnalytics::all_start);
    analytics->LogLevel(3, LevelAnalytics::all_start);
    analytics->LogCarUnlock("van", 1, CarUnlockAnalytics::click);
    analytics->LogCarUnlock("van", 2, CarUnlockAnalytics::click);  // another count, another key
    // Eight reports, counting the one from the load, leave seven ids: the second level_unlock is
    // dropped, while all_start is not once-only and appears twice.
    EXPECT_EQ(DesignEvents(), (Strings{"car_unlock:" + firstCar + ":0:car_unlocked", "levels:3:level_unlock",
                                       "levels:3:first_start", "levels:3:all_start", "levels:3:all_start",
                                       "car_unlock:van:1:click", "car_unlock:van:2:click"}));
    EXPECT_TRUE(AnalyticsVariablesSO::Instance()->IsEventSent("levels:3:level_unlock")) << "before the save";
    Frame();  // the record is saved at the end of the frame

    // Next start: the keys come back with the save load, and nothing once-only goes out again.
    Start();
    ClearRecord();
    analytics = StartAnalytics();
    SaveManager::Instance()->LoadAll();
    analytics->LogLevel(3, LevelAnalytics::level_unlock);
    analytics->LogLevel(3, LevelAnalytics::first_start);
    analytics->LogCarUnlock("van", 2, CarUnlockAnalytics::click);
    // A level not yet reported still goes out, so the silence of the three calls above comes from
    // their keys. The first vehicle's unlock is also expected to stay silent on this second load.
    analytics->LogLevel(4, LevelAnalytics::level_unlock);
    EXPECT_EQ(DesignEvents(), (Strings{"levels:4:level_unlock"}));
}

}  // namespace
