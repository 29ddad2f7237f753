/*
 * Runs the application headless with small play files written on the spot and checks its exit
 * code, its stderr and the status it prints. The fixture writes the files into the test's data
 * folder, adds the options and hands them to the shared Runner fixture. Successful plays come
 * first, then steps that fail while the run is under way, then files that are refused before it
 * starts. The two failing groups differ in exit code and in whether a status is printed, so a
 * problem must be reported at the right stage as well as in the right words.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "tests/app/RunnerFixture.h"

namespace {

using RunnerTests::RunResult;

// The data folder, the run itself and the parsing of the status come from Runner; this class adds
// only the writing of play files and the counting of lines.
class PlayFile : public RunnerTests::Runner {
protected:
    // Writes `text` into the test's data folder as `name` and answers its path.
    std::string Write(const std::string& name, const std::string& text) {
        const auto file = dataDir / name;
        // `name` may contain folders, as "scripts/go.json" does, and opening a stream does not
        // create them.
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a run reads it.
        std::ofstream(file) << text;
        return file.string();
    }

    // Each call overwrites play.json, while other files written by the test stay beside it for the
    // steps to name. Logging is kept at error level because the tests compare stderr and count its
    // lines.
    RunResult Play(const std::string& steps, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--play", Write("play.json", steps), "--log-level", "error"};
        args.insert(args.end(), extra.begin(), extra.end());
        return Run(Headless(args));
    }

    // Counts line breaks, so a last line without one is not counted: "a\nb" gives 1.
    static int Lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }
};

TEST_F(PlayFile, WaitsForTheMainMenuWithTheLoadingPopupGoneAndEndsAfterItsLastStep) {
    const RunResult r = Play(R"([
        {"until": {"node": "MainMenu"}},
        {"until": {"popup": "LoadingPopup", "shown": false}, "timeout": 5},
        {"until": {"scene": "Garage"}, "timeout": 5},
        {"wait": 0.5}])");
    ASSERT_EQ(r.exitCode, Korvanta::App::ExitOk) << r.err;
    EXPECT_EQ(r.err, "");
    const nlohmann::json s = StatusOf(r);
    EXPECT_EQ(s["ui"]["node"], "MainMenu");
    EXPECT_EQ(s["ui"]["popups"], nlohmann::json::array());
    EXPECT_LT(s["frames"].get<int>(), 61) << "it ended with its last step, not at a cap";
    // The closing wait alone lasts this long, so a smaller time would mean that it was skipped.
    EXPECT_GE(s["realTime"].get<double>(), 0.5);
}

TEST_F(PlayFile, ATestTrackStartShowsNoLoadingPopupAtAnyFrame) {
    // Here the timeout is the wanted result: the step waits for the popup to appear, and only a
    // run in which it is not seen for the whole second ends with this failure.
    const RunResult r = Play(R"([{"until": {"popup": "LoadingPopup"}, "timeout": 1}])", {"--start-scene", "TestTrack"});
    EXPECT_EQ(r.exitCode, Korvanta::App::ExitPlayFailed);
    EXPECT_NE(r.err.find("not met within 1 s (shown: none)"), std::string::npos) << r.err;
    EXPECT_EQ(StatusOf(r)["ui"]["popups"], nlohmann::json::array());
}

TEST_F(PlayFile, ADriveStepWaitsForThePlayersCarAndDrivesItByTheScriptBesideThePlayFile) {
    // The play file is written to the data folder itself, so the drive step's "scripts/go.json" is
    // found only if the path is resolved from the play file's folder.
    Write("scripts/go.json", R"({"duration": 3, "throttle": [[0, 1]]})");
    const RunResult r = Play(R"([{"drive": "scripts/go.json"}, {"wait": 2}])", {"--start-scene", "TestTrack", "--vehicle", "hatch"});
    ASSERT_EQ(r.exitCode, Korvanta::App::ExitOk) << r.err;
    // In km/h: 10 is about 2.8 m/s, more than a car left standing could show.
    EXPECT_GT(StatusOf(r)["vehicle"]["speedKmh"].get<double>(), 10.0);
}

// Each refused or unfinished step ends the run with one line naming it, exit 1, and the status.
TEST_F(PlayFile, RefusedTimedOutOrCutShortStepsEndTheRunWithOneLineAndExitOne) {
    struct Case {
        const char* steps;
        std::vector<std::string> extra;
        std::string line;  // what the one line on stderr contains
    };
    // The messages quote the step with its number, counted from 1, and for a timeout also what was
    // found instead. A timeout of 0 still looks at the condition, since its message reports the
    // title as "Loading". In the last row the frame limit cuts off a wait that would otherwise
    // have been met.
    const Case cases[] = {
        {R"([{"press": "Nowhere/Button"}])", {}, R"(step 1 {"press":"Nowhere/Button"}: no object at 'Nowhere/Button')"},
        // The race's loading popup waits for a track the empty racing scene never announces.
        {R"([{"until": {"scene": "Racing"}}, {"press": "RacingCanvas/Cinematic/SkipButton"}])",
         {"--start-scene", "Racing"},
         R"(step 2 {"press":"RacingCanvas/Cinematic/SkipButton"}: 'RacingCanvas/Cinematic/SkipButton' is covered by )"
         R"('GlobalUICanvas/LoadingPopup/Backdrop' (popup 'LoadingPopup'))"},
        {R"([{"until": {"node": "MainMenu"}}, {"slider": "MainMenuCanvas", "value": 1}])", {}, "'MainMenuCanvas' is not a slider"},
        {R"([{"until": {"node": "Garage"}, "timeout": 0.5}])", {}, "not met within 0.5 s (the node is 'MainMenu')"},
        {R"([{"until": {"text": "GlobalUICanvas/LoadingPopup/Panel/Title", "equals": "Ready"}, "timeout": 0}])", {},
         "not met within 0 s (the text is 'Loading')"},
        {R"([{"drive": "go.json", "timeout": 0.2}])", {}, "no player's car to drive"},
        {R"([{"wait": 10}])", {"--frames", "5"}, R"(step 1 {"wait":10}: the run ended (--frames 5) before the play file's last step)"},
    };
    // Written once for the drive row, so that the row fails for want of a car and not for want of
    // the script.
    Write("go.json", R"({"duration": 1})");
    for (const Case& c : cases) {
        const RunResult r = Play(c.steps, c.extra);
        EXPECT_EQ(r.exitCode, Korvanta::App::ExitPlayFailed) << c.steps << "\n" << r.err;
        EXPECT_EQ(Lines(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(c.line), std::string::npos) << r.err;
        // A failed step still leaves a status that can be parsed, unlike the refusals in the next
        // test, which print nothing to stdout.
        EXPECT_TRUE(StatusOf(r).contains("ui")) << "the status is printed in every case";
    }
}

// A bad play file or step is refused before the run starts: one line naming it, exit 2.
TEST_F(PlayFile, BadFilesAndStepsAreRefusedBeforeTheRunWithOneLineAndExitTwo) {
    Write("bad-drive.json", R"({"throttle": 3})");
    // A folder with a file's name, used by a drive step in the table and as the play file itself
    // at the end.
    std::filesystem::create_directories(dataDir / "folder.json");
    struct Case {
        const char* text;  // the play file; empty: --play names something else (below)
        std::string line;
    };
    // Steps are quoted with their keys sorted, since nlohmann::json keeps objects in key order:
    // the step written as "until" then "timeout" is expected with "timeout" first.
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {R"({"press": "A"})", "not a JSON list of steps"},
        {R"([{"jump": 1}])", R"(step 1 {"jump":1}: names none of)"},
        {R"([{"wait": -1}])", R"("wait" needs a number of seconds >= 0)"},
        {R"([{"press": "A", "wait": 1}])", R"(step 1 {"press":"A","wait":1}: takes no "wait")"},
        {R"([{"press": ""}])", R"("press" needs an interface path)"},
        {R"([{"slider": "A"}])", R"("value" needs a number)"},
        {R"([{"wait": 1}, {"until": {"node": "A"}, "timeout": "soon"}])", R"(step 2 {"timeout":"soon","until":{"node":"A"}}: "timeout" needs)"},
        {R"([{"until": {"weather": "sun"}}])", R"(a condition names one of "node", "view", "popup", "scene", "text", "active", "interactable", "race")"},
        {R"([{"until": {"race": "finished"}}])", R"("race" needs one of "loading", "intro", "racing", "won", "lost")"},
        {R"([{"until": {"node": "A", "shown": true}}])", R"(a "node" condition takes no "shown")"},
        {R"([{"until": {"view": "Garage", "shown": "yes"}}])", R"("shown" needs true or false)"},
        {R"([{"until": {"text": "A/B"}}])", R"("equals" needs a text)"},
        {R"([{"drive": "missing.json"}])", "missing.json': no such file"},
        {R"([{"drive": "folder.json"}])", "folder.json': not a regular file"},
        {R"([{"drive": "bad-drive.json"}])", "drive script '"},
        {"", "no such file"},
    };
    for (const Case& c : cases) {
        // An empty text has the terminator as its first character, which picks the path of a file
        // that is never written.
        const std::string file = *c.text ? Write("play.json", c.text) : (dataDir / "absent.json").string();
        // Calls Run directly, since Play would write a file even for the row that needs a missing
        // one.
        const RunResult r = Run(Headless({"--play", file}));
        EXPECT_EQ(r.exitCode, Korvanta::App::ExitUsage) << c.text << "\n" << r.err;
        EXPECT_EQ(Lines(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(c.line), std::string::npos) << c.text << "\n" << r.err;
        EXPECT_EQ(r.out, "") << "nothing ran";
    }
    // Kept out of the table because its rows can only supply a text or the absent file, not a
    // folder.
    const RunResult directory = Run(Headless({"--play", (dataDir / "folder.json").string()}));
    EXPECT_EQ(directory.exitCode, Korvanta::App::ExitUsage);
    EXPECT_NE(directory.err.find("not a regular file"), std::string::npos) << directory.err;
}

}  // namespace
