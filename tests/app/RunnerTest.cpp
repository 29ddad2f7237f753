/*
 * Drives the game from its command line and checks what comes out: the exit code, both output
 * streams, the JSON status, the captured log and the service record in the data directory. The
 * tests go through the fixture's Run, except the platform test, which parses and runs the options
 * itself so that it can read engine state while its harness is still alive. Service answers are
 * scripted by a JSON file named with --services, which has to be written before the run that reads
 * it. RecordOf and Calls turn the service record into strings such as "ads LoadBanner", which Has
 * then looks up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "engine/Core/Log.h"
#include "engine/Runtime/Application.h"
#include "orvik/Balance/GameSettings.h"
#include "tests/Support/ServiceRecordLines.h"
#include "tests/app/RunnerFixture.h"

namespace {

using RunnerTests::Runner;
using RunnerTests::RunResult;

TEST_F(Runner, TwoHundredFramesReachTheMainMenuAndGarageWithTheBootSceneClosed) {
    RunResult r = Run(Headless({"--frames", "200"}));
    ASSERT_EQ(r.exitCode, Korvanta::App::ExitOk) << r.err;
    nlohmann::json s = StatusOf(r);
    EXPECT_EQ(s["frames"], 200);
    // A frame advances both clocks by 1/61 s, so 200 frames make about 3.279 s. The tolerance
    // absorbs rounding in the sum.
    EXPECT_NEAR(s["gameTime"].get<double>(), 200.0 / 61.0, 1e-3);
    EXPECT_NEAR(s["realTime"].get<double>(), 200.0 / 61.0, 1e-3);
    EXPECT_EQ(s["openScenes"], nlohmann::json::array({"MainMenu", "Garage"}));
    EXPECT_EQ(s["activeScene"], "Garage");
    EXPECT_EQ(s["errors"], 0);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "services.jsonl")) << "the service record goes to --data-dir";
}

TEST_F(Runner, AConsentErrorIsLoggedOnceAndTheMainMenuStillOpens) {
    std::filesystem::path services = dataDir / "offline.json";
    std::ofstream(services) << R"({"consent": {"answer": "error", "errorText": "no network"}})";
    RunResult r = Run(Headless({"--frames", "200", "--services", services.string()}));
    ASSERT_EQ(r.exitCode, Korvanta::App::ExitOk) << r.err;
    nlohmann::json s = StatusOf(r);
    EXPECT_EQ(s["openScenes"], nlohmann::json::array({"MainMenu", "Garage"}));
    EXPECT_EQ(s["errors"], 1);
    std::vector<std::string> errors;
    for (const auto& line : r.log)
        if (line.level == Engine::LogLevel::Error) errors.push_back(line.text);
    // Comparing the whole list, not searching it, also fails when the same error is logged twice
    // or another one joins it.
    EXPECT_EQ(errors, std::vector<std::string>{"Error no network"});
}

TEST_F(Runner, SecondsCountGameTimeAndTheSameOptionsGiveTheSameRun) {
    RunResult first = Run(Headless({"--seconds", "1", "--seed", "7"}));
    RunResult second = Run(Headless({"--seconds", "1", "--seed", "7"}));
    ASSERT_EQ(first.exitCode, Korvanta::App::ExitOk) << first.err;
    nlohmann::json s = StatusOf(first);
    EXPECT_GE(s["gameTime"].get<double>(), 1.0);
    // The run stops at the first frame that reaches the requested time, so it may overshoot by at
    // most one step. Here frame 61 lands on 61/61 = 1.0 s; the 1e-9 leaves room for rounding.
    EXPECT_LT(s["gameTime"].get<double>(), 1.0 + 1.0 / 61.0 + 1e-9);
    EXPECT_EQ(s["frames"], 61);
    // The complete status text must match, so nothing in it may depend on wall-clock time or on
    // the files the first run left in the shared directory.
    EXPECT_EQ(first.out, second.out);
}

TEST_F(Runner, UsageProblemsGiveOneLineAndExitCodeTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string mention;
    };
    // Each case pairs its arguments with the text the complaint must contain, so that the user can
    // tell which option, value or path was refused.
    const Case cases[] = {
        {{"--headless", "--frames", "ten"}, "ten"},
        {{"--headless", "--speed", "2"}, "--speed"},
        {{"--headless", "--frames", "1", "--screenshot", (dataDir / "shot.png").string()}, "--screenshot"},
        {{"--headless", "--frames", "1", "--services", (dataDir / "missing.json").string()}, "missing.json"},
        {{"--headless", "--frames", "1", "--services", (dataDir / "broken.json").string()}, "broken.json"},
        {{"--headless", "--frames", "1", "--data-dir", (dataDir / "file" / "below").string()}, "below"},
    };
    // The table above holds only paths, so these files can still be written before the loop. The
    // JSON breaks off in the middle of an object, and a plain file called "file" stands where
    // --data-dir would need a directory to create "below" in.
    std::ofstream(dataDir / "broken.json") << "{\"consent\": ";
    std::ofstream(dataDir / "file") << "not a directory";
    for (const Case& c : cases) {
        RunResult r = Run(c.args);
        SCOPED_TRACE(c.mention);
        EXPECT_EQ(r.exitCode, Korvanta::App::ExitUsage);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(c.mention), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

// Points DISPLAY at a server that is not there for the scope, so no window can open.
class NoDisplay {
public:
    // All three variables are saved before the first one is changed. SDL could still open a window
    // through a driver named in SDL_VIDEODRIVER or through a Wayland session, so pointing DISPLAY
    // elsewhere is not enough.
    NoDisplay() {
        Save("DISPLAY", _display);
        Save("SDL_VIDEODRIVER", _driver);
        Save("WAYLAND_DISPLAY", _wayland);
        setenv("DISPLAY", ":31999", 1);
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("WAYLAND_DISPLAY");
    }
    ~NoDisplay() {
        Restore("DISPLAY", _display);
        Restore("SDL_VIDEODRIVER", _driver);
        Restore("WAYLAND_DISPLAY", _wayland);
    }

private:
    static void Save(const char* name, std::optional<std::string>& into) {
        // The text is copied because a later setenv or unsetenv may invalidate the pointer getenv
        // returned. A variable that was not set leaves the optional empty, which stays distinct
        // from one set to empty text.
        if (const char* v = std::getenv(name)) into = v;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    std::optional<std::string> _display, _driver, _wayland;
};

TEST_F(Runner, WithoutADisplayTheWindowedGameSaysSoAndExitsTwo) {
    // The guard has to live until the run is over; its destructor then restores the environment,
    // also when a check fails.
    NoDisplay none;
    RunResult r = Run({"--frames", "3", "--data-dir", dataDir.string()});
    EXPECT_EQ(r.exitCode, Korvanta::App::ExitUsage);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("display"), std::string::npos) << r.err;
}

TEST_F(Runner, HelpListsTheOptionsOnStandardOutput) {
    RunResult r = Run({"--help"});
    EXPECT_EQ(r.exitCode, Korvanta::App::ExitOk);
    for (const char* option : {"--headless", "--frames", "--seconds", "--data-dir", "--seed", "--services", "--log-level", "--status"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    EXPECT_TRUE(r.err.empty());
}

TEST_F(Runner, ThePlatformChoiceReachesTheEngineAndTheVehiclePackageAlike) {
    // Without --platform the run counts as mobile, and the option switches it to desktop. Both
    // values are tried, so a flag stuck at either one fails a pass.
    for (const auto& [extra, mobile] : {std::pair<std::vector<std::string>, bool>{{}, true}, {{"--platform", "desktop"}, false}}) {
        // Declared here instead of inside Run so that this pass's engine still exists when the
        // platform flags are read below.
        Engine::Testing::Harness harness;
        std::vector<std::string> args = {"korvanta", "--headless", "--frames", "2", "--data-dir", dataDir.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        // The pointers are collected only after the last insert, since growing args could move its
        // strings and leave them dangling.
        std::vector<const char*> argv;
        for (const std::string& a : args) argv.push_back(a.c_str());
        const auto parsed = Korvanta::App::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        ASSERT_TRUE(parsed.Ok()) << parsed.error;
        std::ostringstream out, err;
        ASSERT_EQ(Korvanta::App::RunHeadless(parsed.options, out, err), Korvanta::App::ExitOk) << err.str();
        // The engine and the vehicle package keep separate flags, so the option has to reach both;
        // checking one would not show that the other had been missed.
        EXPECT_EQ(Engine::Application::IsMobilePlatform(), mobile);
        EXPECT_EQ(Orvik::GameSettings::IsMobilePlatform, mobile);
    }
    // This flag is global and outlives the harness, so it is put back to a known value for the
    // tests that follow.
    Orvik::GameSettings::IsMobilePlatform = false;
}

std::vector<nlohmann::json> RecordOf(const std::filesystem::path& dataDir) {
    return TestSupport::ServiceRecordLines(dataDir / "services.jsonl");
}

// The record's lines as "service operation", in order.
std::vector<std::string> Calls(const std::vector<nlohmann::json>& lines) {
    std::vector<std::string> calls;
    for (const auto& line : lines) calls.push_back(line["service"].get<std::string>() + " " + line["operation"].get<std::string>());
    return calls;
}

// Matches a whole "service operation" entry, not a part of one.
bool Has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

TEST_F(Runner, TwentySecondsBootWithEveryServiceAnswering) {
    RunResult r = Run(Headless({"--seconds", "20"}));
    ASSERT_EQ(r.exitCode, Korvanta::App::ExitOk) << r.err;
    nlohmann::json s = StatusOf(r);
    EXPECT_EQ(s["openScenes"], nlohmann::json::array({"MainMenu", "Garage"}));
    EXPECT_EQ(s["errors"], 0);

    const auto lines = RecordOf(dataDir);
    const auto calls = Calls(lines);
    // The consent request goes out first; the services start in the order of the start-up.
    ASSERT_GE(calls.size(), 5u);
    // The size check above must stay an ASSERT: it ends the test when there are fewer than five
    // calls, before begin() + 5 could run past the end.
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 5),
              (std::vector<std::string>{"consent RequestConsentInfoUpdate", "gameAnalytics Initialize", "attribution Start",
                                        "ads Start", "appPlatform CheckAndFixDependenciesAsync"}));
    // These calls are checked for presence only, because their place depends on when each scripted
    // answer arrives.
    for (const char* call : {"ads LoadBanner", "ads bannerReady", "ads SetConsent", "remoteConfig FetchAndActivateAsync",
                             "remoteConfig FetchAndActivateCompleted"})
        EXPECT_TRUE(Has(calls, call)) << call;
    // The account ids and the token of content/data/services.json stay out of the record and the log.
    std::ifstream settings(std::filesystem::path(KORVANTA_SOURCE_DIR) / "content" / "data" / "services.json");
    const nlohmann::json content = nlohmann::json::parse(settings);
    std::ifstream record(dataDir / "services.jsonl");
    // The parentheses around the first iterator keep the line from being read as a function
    // declaration.
    const std::string recordText((std::istreambuf_iterator<char>(record)), std::istreambuf_iterator<char>());
    for (const std::string& secret : {content["ads"]["applicationId"].get<std::string>(),
                                     content["ads"]["bannerZoneId"].get<std::string>(),
                                     content["attribution"]["appToken"].get<std::string>()}) {
        EXPECT_EQ(recordText.find(secret), std::string::npos);
        for (const auto& line : r.log) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
}

TEST_F(Runner, WithANetworkThatNeverAnswersTheMainMenuStillOpensAndTheRemoteFetchTimesOut) {
    // No service gives an answer here: consent, ads, the dependency check and the remote fetch all
    // stay open. The start-up may therefore not wait on any of them without a limit.
    std::filesystem::path services = dataDir / "no-network.json";
    std::ofstream(services) << R"({"consent": {"answer": "never"}, "ads": {"initialize": "never"},
                                  "appPlatform": {"dependencyStatus": "never"}, "remoteConfig": {"fetchAnswer": "never"}})";
    // Twenty seconds leave the 10 s limit of the remote configuration time to expire within the
    // run.
    RunResult r = Run(Headless({"--seconds", "20", "--services", services.string()}));
    ASSERT_EQ(r.exitCode, Korvanta::App::ExitOk) << r.err;
    nlohmann::json s = StatusOf(r);
    EXPECT_EQ(s["openScenes"], nlohmann::json::array({"MainMenu", "Garage"}));
    EXPECT_EQ(s["errors"], 0);
    int timeouts = 0;
    for (const auto& line : r.log)
        if (line.level == Engine::LogLevel::Warning && line.text.find("Remote configuration: no values within 10 s") == 0) ++timeouts;
    EXPECT_EQ(timeouts, 1);
    const auto calls = Calls(RecordOf(dataDir));
    EXPECT_FALSE(Has(calls, "ads LoadBanner")) << "no loads before the service has started";
    // With the dependency check unanswered the fetch is not even sent, yet the wait for its values
    // still ends with the one warning.
    EXPECT_FALSE(Has(calls, "remoteConfig FetchAndActivateAsync"));
}

}  // namespace
