// Races played through their screens by play files, as a player would: a race won by the
// autopilot and left by the win view's Next into the following race, a car driven into a wall until
// it needs repair and left unrepaired until the warning's countdown loses the race, a lost race
// revived by the extra chance's video, the pause view's sound and quality, and free roam's ad break
// counting down to its interstitial. The analytics record of each run holds its events.

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tests/Support/ServiceRecordLines.h"
#include "tests/app/RunnerFixture.h"

namespace RunnerTests {
namespace {

using Strings = std::vector<std::string>;

bool Has(const Strings& list, const std::string& item) { return std::find(list.begin(), list.end(), item) != list.end(); }

class RaceScreens : public Runner {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        const auto file = dataDir / name;
        std::ofstream(file) << text;
        return file.string();
    }
    Strings DesignEvents() const { return TestSupport::DesignEventIds(dataDir / "services.jsonl"); }
};

TEST_F(RaceScreens, AnAutopilotWinsTheWinViewsNextStartsTheFollowingRace) {
    const std::string play = Write("play.json", R"([
        {"until": {"race": "intro"}, "timeout": 20}, {"press": "RacingCanvas/Cinematic/SkipButton"},
        {"until": {"race": "won"}, "timeout": 200},
        {"until": {"node": "PreWin"}, "timeout": 1},
        {"until": {"node": "RaceWin"}, "timeout": 5},
        {"until": {"active": "RacingCanvas/RaceWin/Panel/Stars"}, "timeout": 1},
        {"press": "RacingCanvas/RaceWin/Panel/NextButton"},
        {"until": {"node": "Empty"}, "timeout": 1},
        {"until": {"race": "intro"}, "timeout": 30}])");
    RunResult r = Run(Headless({"--race", "Beginner_1", "--autopilot", "--play", play, "--log-level", "warning"}));
    ASSERT_EQ(r.exitCode, Korvanta::App::ExitOk) << r.err;
    const nlohmann::json status = StatusOf(r);
    EXPECT_EQ(status["race"]["id"], "Beginner_2");
    EXPECT_EQ(status["errors"], 0);
    const Strings events = DesignEvents();
    for (const char* id : {"levels:0:all_start", "levels:0:success", "ads:level:rewarded:skip_level:seen", "levels:0:next_level",
                           "levels:1:all_start"})
        EXPECT_TRUE(Has(events, id)) << id;
}

TEST_F(RaceScreens, ACarWreckedAgainstTheWallsAndLeftUnrepairedLosesByTheWarningsCountdown) {
    // Full throttle with nitro, a hard left into the canyon's wall, then brakes and throttle by turns
    // against it until the car needs repair.
    Write("wreck.json", R"({"duration": 80, "throttle": [[0, 1]], "nitro": [[0, true]],
        "steer": [[0, 0], [10, 0], [10.2, -1], [12, -1], [12.2, 0]],
        "brake": [[0, 0], [13, 0], [13.1, 1], [16, 1], [16.1, 0], [19, 0], [19.1, 1], [22, 1], [22.1, 0]]})");
    const std::string play = Write("play.json", R"([
        {"until": {"race": "racing"}, "timeout": 40}, {"drive": "wreck.json"},
        {"until": {"text": "RacingCanvas/InRace/WarningPanel/Panel/Timer", "equals": "10"}, "timeout": 60},
        {"until": {"text": "RacingCanvas/InRace/WarningPanel/Panel/Timer", "equals": "1"}, "timeout": 9.2},
        {"until": {"node": "RaceLose"}, "timeout": 1.1},
        {"until": {"active": "RacingCanvas/RaceLose/Panel/ExtraChanceButton"}, "timeout": 0.1},
        {"press": "RacingCanvas/RaceLose/Panel/RetryButton"},
        {"until": {"node": "Empty"}, "timeout": 0.1}])");
    RunResult r = Run(Headless({"--race", "Beginner_1", "--skip-intro", "--play", play, "--log-level", "warning"}));
    ASSERT_EQ(r.exitCode, Korvanta::App::ExitOk) << r.err;
    const nlohmann::json status = StatusOf(r);
    EXPECT_EQ(status["race"]["state"], "lost");
    EXPECT_EQ(status["race"]["finishType"], "FailRepair");
    const Strings events = DesignEvents();
    for (const char* id : {"ads:level:rewarded:repair_level:seen", "levels:0:fail_repair", "car_select:hatch:0:race_state:fail",
                           "ads:level:rewarded:extra_chance:seen", "levels:0:replay_fail", "car_select:hatch:0:race_state:replay"})
        EXPECT_TRUE(Has(events, id)) << id;
}

TEST_F(RaceScreens, ThePausesSoundAndQualityAreSavedAndTheQualityIsPutInForceOnResume) {
    const std::string play = Write("play.json", R"([
        {"until": {"race": "racing"}, "timeout": 40},
        {"press": "RacingCanvas/InRace/PauseButton"},
        {"until": {"node": "Pause"}, "timeout": 1},
        {"until": {"text": "RacingCanvas/Pause/Panel/OnOff", "equals": "On"}, "timeout": 1},
        {"slider": "RacingCanvas/Pause/Panel/QualitySlider", "value": 2},
        {"press": "RacingCanvas/Pause/Panel/SoundToggle"},
        {"until": {"text": "RacingCanvas/Pause/Panel/OnOff", "equals": "Off"}, "timeout": 1},
        {"press": "RacingCanvas/Pause/Panel/ResumeButton"},
        {"until": {"node": "Resumed"}, "timeout": 1},
        {"wait": 0.5}])");
    RunResult r = Run(Headless({"--race", "Beginner_1", "--skip-intro", "--play", play, "--log-level", "warning"}));
    ASSERT_EQ(r.exitCode, Korvanta::App::ExitOk) << r.err;
    const nlohmann::json status = StatusOf(r);
    EXPECT_EQ(status["race"]["state"], "racing") << "time runs again after the resume";
    EXPECT_EQ(status["settings"]["qualityLevel"], 2) << "the engine's quality, changed on the resume";
    EXPECT_EQ(status["settings"]["volume"], 0.0);
    EXPECT_EQ(Saved("GlobalVariables")["ql"], 2);
    EXPECT_EQ(Saved("GlobalVariables")["snd"], false);
    EXPECT_EQ(status["errors"], 0);
    EXPECT_TRUE(Has(DesignEvents(), "ads:level:rewarded:skip_level:seen")) << "the pause offers the skip";
}

TEST_F(RaceScreens, ALostRaceRevivedByTheExtraChancesVideoRacesOnWithFullRespawns) {
    // The same wreck as above, left unrepaired until the race is lost; the ad stand-in has a video
    // ready and watches it to the end.
    Write("wreck.json", R"({"duration": 80, "throttle": [[0, 1]], "nitro": [[0, true]],
        "steer": [[0, 0], [10, 0], [10.2, -1], [12, -1], [12.2, 0]],
        "brake": [[0, 0], [13, 0], [13.1, 1], [16, 1], [16.1, 0], [19, 0], [19.1, 1], [22, 1], [22.1, 0]]})");
    const std::string play = Write("play.json", R"([
        {"until": {"race": "racing"}, "timeout": 40}, {"drive": "wreck.json"},
        {"until": {"node": "RaceLose"}, "timeout": 80},
        {"until": {"interactable": "RacingCanvas/RaceLose/Panel/ExtraChanceButton"}, "timeout": 2},
        {"press": "RacingCanvas/RaceLose/Panel/ExtraChanceButton"},
        {"until": {"node": "InRace"}, "timeout": 5},
        {"until": {"race": "racing"}, "timeout": 1},
        {"wait": 0.5}])");
    RunResult r = Run(Headless({"--race", "Beginner_1", "--skip-intro", "--play", play, "--log-level", "warning"}));
    ASSERT_EQ(r.exitCode, Korvanta::App::ExitOk) << r.err;
    const nlohmann::json status = StatusOf(r);
    EXPECT_EQ(status["race"]["state"], "racing");
    EXPECT_EQ(status["race"]["respawnsLeft"], 3);
    EXPECT_EQ(status["errors"], 0);
    const auto shows = TestSupport::ServiceRecordLines(dataDir / "services.jsonl", "ads", "ShowRewardedVideo");
    EXPECT_EQ(shows.size(), 1u) << "one video, the extra chance's";
    const Strings events = DesignEvents();
    for (const char* id : {"levels:0:fail_repair", "ads:level:rewarded:extra_chance:seen", "ads:level:rewarded:extra_chance:watched"})
        EXPECT_TRUE(Has(events, id)) << id;
}

TEST_F(RaceScreens, FreeRoamsAdBreakCountsThreeTwoOneThenAsksForItsInterstitial) {
    const std::string services = Write("services.json", R"({"remoteConfig": {"values": {
        "free_roam_adbreak": "15", "interstitial_frequency": "5", "free_roam_unlock": "0"}}})");
    // The runner's race opens before the remote values have come, so the first ad break waits the
    // content's interval; the pause view's retry opens the race again with the fetched one.
    const std::string play = Write("play.json", R"([
        {"until": {"race": "racing"}, "timeout": 40},
        {"wait": 2}, {"press": "RacingCanvas/InRace/PauseButton"}, {"press": "RacingCanvas/Pause/Panel/RetryButton"},
        {"until": {"node": "Empty"}, "timeout": 1},
        {"until": {"text": "RacingCanvas/InRace/AdBreakPanel/Panel/Timer", "equals": "3"}, "timeout": 40},
        {"until": {"text": "RacingCanvas/InRace/AdBreakPanel/Panel/Timer", "equals": "2"}, "timeout": 1.1},
        {"until": {"text": "RacingCanvas/InRace/AdBreakPanel/Panel/Timer", "equals": "1"}, "timeout": 1.1},
        {"wait": 1.5}])");
    RunResult r = Run(Headless({"--race", "FreeRoam_1", "--skip-intro", "--services", services, "--play", play, "--log-level", "warning"}));
    ASSERT_EQ(r.exitCode, Korvanta::App::ExitOk) << r.err;
    const nlohmann::json status = StatusOf(r);
    EXPECT_EQ(status["race"]["id"], "FreeRoam_1");
    EXPECT_EQ(status["race"]["state"], "racing");
    EXPECT_EQ(status["errors"], 0);
    const auto shows = TestSupport::ServiceRecordLines(dataDir / "services.jsonl", "ads", "ShowInterstitial");
    ASSERT_EQ(shows.size(), 2u) << "the pause's and the ad break's";
    const Strings events = DesignEvents();
    for (const char* id : {"levels:free_roam:replay_pause", "ads:free_roam:interstitial:free_roam:seen"}) EXPECT_TRUE(Has(events, id)) << id;
}

}  // namespace
}  // namespace RunnerTests
