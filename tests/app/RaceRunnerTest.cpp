// The runner's race: --race starts it from the main menu as the race cards do, --status follows
// it, and --until-race-end ends the run after its end view.

#include <fstream>
#include <string>
#include <vector>

#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"
#include "tests/app/RunnerFixture.h"

namespace RunnerTests {
namespace {

using RaceRunner = Runner;

TEST_F(RaceRunner, RefusesAnUnknownRaceAndAStartSceneWithOneLine) {
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{"--race", "Beginner_9", "--frames", "5"},
          std::vector<std::string>{"--race", "Beginner_1", "--start-scene", "TestTrack", "--frames", "5"}}) {
        RunResult r = Run(Headless(extra));
        EXPECT_EQ(r.exitCode, Korvanta::App::ExitUsage) << extra[1];
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(extra[1] == "Beginner_9" ? "unknown race 'Beginner_9'" : "--start-scene"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

// The status after a given number of frames: the race is loading from the main menu, then in its
// intro, or racing from its start line once the intro is skipped; any race, locked or not.
TEST_F(RaceRunner, TheStatusFollowsTheRaceFromTheMainMenuToTheTrack) {
    const nlohmann::json early = StatusOf(Run(Headless({"--race", "Master_3", "--frames", "3"})));
    EXPECT_EQ(early["race"]["id"], "Master_3");
    EXPECT_EQ(early["race"]["state"], "loading");
    EXPECT_EQ(early["activeScene"], "MainMenu");

    const nlohmann::json intro = StatusOf(Run(Headless({"--race", "Master_3", "--frames", "120"})));
    EXPECT_EQ(intro["race"]["state"], "intro");
    EXPECT_EQ(intro["race"]["raceTime"], 0.0);

    const nlohmann::json racing = StatusOf(Run(Headless({"--race", "Master_3", "--vehicle", "suv", "--skip-intro", "--frames", "120"})));
    EXPECT_EQ(racing["errors"], 0);
    EXPECT_EQ(racing["activeScene"], "Canyon");
    EXPECT_EQ(racing["openScenes"], nlohmann::json({"Racing", "Canyon", "Master_3_Additive"}));
    EXPECT_EQ(racing["vehicle"]["id"], "suv");
    const nlohmann::json& race = racing["race"];
    EXPECT_EQ(race["state"], "racing");
    EXPECT_EQ(race["objectivePassed"], false);
    EXPECT_EQ(race["lastCheckpoint"], -1);
    EXPECT_EQ(race["respawnsLeft"], 3) << "filled at the race's start";
    EXPECT_TRUE(race["finishType"].is_null());
    EXPECT_GT(race["raceTime"].get<double>(), 0.5);
    EXPECT_LT(race["raceTime"].get<double>(), racing["gameTime"].get<double>());
    EXPECT_EQ(racing["ui"]["node"], "Start");
}

// The autopilot drives the first race to its win; after the finish time runs at 0.01 for the 3 real
// seconds to the win view, whose show gives it back its normal speed for the 4 s more of the run.
TEST_F(RaceRunner, TheAutopilotWinsTheFirstRaceAndTheRunEndsAfterTheWinView) {
    RunResult r = Run(Headless({"--race", "Beginner_1", "--autopilot", "--until-race-end", "--seconds", "300"}));
    ASSERT_EQ(r.exitCode, Korvanta::App::ExitOk) << r.err;
    const nlohmann::json status = StatusOf(r);
    const nlohmann::json& race = status["race"];
    EXPECT_EQ(race["state"], "won");
    EXPECT_EQ(race["objectivePassed"], true);
    EXPECT_EQ(race["lastCheckpoint"], 2);
    EXPECT_EQ(race["finishType"], "Win");
    const double raceTime = race["raceTime"], gameTime = status["gameTime"], realTime = status["realTime"];
    EXPECT_GT(raceTime, 30.0);
    EXPECT_NEAR(gameTime - raceTime, 15.0, 1.5)
        << "the race's clock starts after the load and the 10 s intro, and stops at the finish; 4 s follow the win view";
    EXPECT_NEAR(realTime - gameTime, 3.0, 0.3) << "3 s of real time at 0.01 after the finish";
    EXPECT_EQ(status["errors"], 0);
}

// A play file waits on the same state: the intro, skipped with its button, then the race won.
TEST_F(RaceRunner, APlayFileWaitsOnTheRacesState) {
    const auto file = dataDir / "play.json";
    std::ofstream(file) << R"([{"until": {"race": "intro"}, "timeout": 10}, {"press": "RacingCanvas/Cinematic/SkipButton"},
                              {"until": {"race": "racing"}, "timeout": 0.1}, {"until": {"race": "won"}, "timeout": 200}])";
    RunResult r = Run(Headless({"--race", "Beginner_2", "--autopilot", "--play", file.string(), "--log-level", "error"}));
    ASSERT_EQ(r.exitCode, Korvanta::App::ExitOk) << r.err;
    EXPECT_EQ(StatusOf(r)["race"]["state"], "won");
}

TEST_F(RaceRunner, ALimitThatComesBeforeTheRaceEndsSaysSoAndExitsOne) {
    RunResult r = Run(Headless({"--race", "Beginner_1", "--until-race-end", "--frames", "90"}));
    EXPECT_EQ(r.exitCode, Korvanta::App::ExitRaceNotEnded);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("before the race ended"), std::string::npos) << r.err;
    EXPECT_EQ(StatusOf(r)["frames"], 90);
}

}  // namespace
}  // namespace RunnerTests
