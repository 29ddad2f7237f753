/*
 * Checks the command-line parser by feeding it argument lists and comparing the options or the
 * error that come back. Most tests go through the Parse helper, which passes bare arguments, while
 * one uses the argc/argv form. Accepted lines are checked option by option, and refused ones sit
 * in a table with the text their error has to contain. Ok() is asserted before a result's options
 * are trusted, so a refused line shows its error instead of a row of wrong values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using Korvanta::App::ParseCommandLine;
using Korvanta::App::ParseResult;

ParseResult Parse(std::vector<std::string_view> args) {
    // The span only borrows the vector, which lives until this call returns. The string views
    // inside it point at literals, which last for the whole program.
    return ParseCommandLine(std::span<const std::string_view>(args));
}

TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
    // Options that take a value are given both as two arguments and joined with "=", while flags
    // such as --status stand alone.
    ParseResult r = Parse({"--headless", "--frames", "200", "--seconds=2.5", "--data-dir", "/tmp/k",
                           "--seed=42", "--services", "svc.json", "--log-level", "warning", "--status",
                           "--start-scene", "TestTrack", "--vehicle=suv", "--drive", "d.json"});
    ASSERT_TRUE(r.Ok()) << r.error;
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 200);
    // The limit is optional, so it has to be dereferenced to be compared as a double.
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/k"));
    EXPECT_EQ(o.seed, 42);
    EXPECT_EQ(o.servicesFile, std::filesystem::path("svc.json"));
    EXPECT_EQ(o.logLevel, Engine::LogLevel::Warning);
    EXPECT_TRUE(o.status);
    EXPECT_FALSE(o.help);
    EXPECT_EQ(o.startScene, "TestTrack");
    EXPECT_EQ(o.vehicle, "suv");
    EXPECT_EQ(o.driveScript, std::filesystem::path("d.json"));
    EXPECT_FALSE(o.autopilot);
    // Parsed on its own because --autopilot and --drive are refused together, and the line above
    // already has --drive.
    ParseResult autopilot = Parse({"--autopilot"});
    ASSERT_TRUE(autopilot.Ok()) << autopilot.error;
    EXPECT_TRUE(autopilot.options.autopilot);
    EXPECT_FALSE(o.race);
    // Also a separate line: --race excludes --start-scene, and the two flags beside it are refused
    // without --race.
    ParseResult race = Parse({"--race=Master_2", "--skip-intro", "--until-race-end", "--autopilot"});
    ASSERT_TRUE(race.Ok()) << race.error;
    EXPECT_EQ(race.options.race, "Master_2");
    EXPECT_TRUE(race.options.skipIntro);
    EXPECT_TRUE(race.options.untilRaceEnd);
}

TEST(CommandLine, DefaultsLeaveTheRunUnlimited) {
    ParseResult r = Parse({"--headless"});
    ASSERT_TRUE(r.Ok());
    // No limit is not the same as a limit of zero, which is accepted as a value of its own further
    // down.
    EXPECT_FALSE(r.options.frames);
    EXPECT_FALSE(r.options.seconds);
    EXPECT_FALSE(r.options.dataDir);
    EXPECT_FALSE(r.options.servicesFile);
    EXPECT_EQ(r.options.seed, 0);
    EXPECT_EQ(r.options.logLevel, Engine::LogLevel::Info);
    EXPECT_FALSE(r.options.status);
    EXPECT_TRUE(r.options.mobilePlatform) << "the game runs as on a phone unless told otherwise";
    EXPECT_FALSE(Parse({"--platform", "desktop"}).options.mobilePlatform);
    EXPECT_TRUE(Parse({"--platform=mobile"}).options.mobilePlatform);
}

TEST(CommandLine, RefusesBadInputWithOneLineNamingTheCulprit) {
    struct Case {
        std::vector<std::string_view> args;
        // Text the error must contain: the bad value where the value is at fault, otherwise the
        // name of an option involved. A lone --skip-intro, for instance, must bring up --race, the
        // option it depends on.
        std::string mention;
    };
    // Several rows sit just past a boundary: seed 2147483648 is one above the largest 32-bit int,
    // and "+3", "12x" and "1.5" each start out like a valid frame count. Where two options clash,
    // the row names one of them.
    const Case cases[] = {
        {{"--frobnicate"}, "--frobnicate"},
        {{"-f"}, "-f"},
        {{"stray"}, "stray"},
        {{"--frames"}, "--frames"},
        {{"--frames", "-3"}, "-3"},
        {{"--frames", "+3"}, "+3"},
        {{"--frames", "12x"}, "12x"},
        {{"--frames", "1.5"}, "1.5"},
        {{"--frames="}, "--frames"},
        {{"--frames", "99999999999999999999999"}, "9999"},
        {{"--frames", "--status"}, "--status"},
        {{"--seconds", "-0.5"}, "-0.5"},
        {{"--seconds", "nan"}, "nan"},
        {{"--seconds", "inf"}, "inf"},
        {{"--seconds", "abc"}, "abc"},
        {{"--seed", "2147483648"}, "2147483648"},
        {{"--seed", "0x10"}, "0x10"},
        {{"--log-level", "debug"}, "debug"},
        {{"--log-level", "INFO"}, "INFO"},
        {{"--data-dir="}, "--data-dir"},
        {{"--services="}, "--services"},
        {{"--status=yes"}, "--status"},
        {{"--frames", "1", "--frames", "2"}, "--frames"},
        {{"--window", "800"}, "800"},
        {{"--window", "0x600"}, "0x600"},
        {{"--window", "800x-6"}, "800x-6"},
        {{"--window", "800x+6"}, "800x+6"},
        {{"--window", "99999x100"}, "99999x100"},
        {{"--screenshot", "shot.jpg"}, "shot.jpg"},
        {{"--screenshot="}, "--screenshot"},
        {{"--headless", "--screenshot", "shot.png"}, "--headless"},
        {{"--window", "640x360", "--headless"}, "--headless"},
        {{"--start-scene="}, "--start-scene"},
        {{"--vehicle"}, "--vehicle"},
        {{"--drive="}, "--drive"},
        {{"--autopilot=yes"}, "--autopilot"},
        {{"--autopilot", "--drive", "d.json"}, "--autopilot"},
        {{"--race="}, "--race"},
        {{"--race", "Beginner_1", "--start-scene", "TestTrack"}, "--start-scene"},
        {{"--skip-intro"}, "--race"},
        {{"--until-race-end"}, "--race"},
        {{"--race", "Beginner_1", "--until-race-end=yes"}, "--until-race-end"},
        {{"--platform", "tablet"}, "tablet"},
    };
    for (const Case& c : cases) {
        ParseResult r = Parse(c.args);
        std::string shown;
        // Rebuilds the line only for the failure messages, so that a failing row can be told from
        // the others.
        for (auto a : c.args) shown += std::string(a) + " ";
        EXPECT_FALSE(r.Ok()) << shown;
        EXPECT_NE(r.error.find(c.mention), std::string::npos) << shown << "-> " << r.error;
        // The error text itself holds no line break, not even at its end.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << shown;
    }
}

TEST(CommandLine, AcceptsZeroLimitsAndSeedsAtTheEndsOfTheirRange) {
    // The largest seed a 32-bit int can hold; one more is refused in the table above.
    ParseResult r = Parse({"--frames", "0", "--seconds", "0", "--seed", "2147483647"});
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.options.frames, 0);
    // Compared without dereferencing, so an unset limit fails here too: an empty optional never
    // equals 0.0.
    EXPECT_EQ(r.options.seconds, 0.0);
    EXPECT_EQ(r.options.seed, 2147483647);
    ParseResult negative = Parse({"--seed", "-2147483648"});
    ASSERT_TRUE(negative.Ok()) << negative.error;
    // The minus sign is applied after the literal is read, and 2147483648 does not fit a 32-bit
    // int, so the suffix makes the constant 64 bits wide.
    EXPECT_EQ(negative.options.seed, -2147483648LL);
}

TEST(CommandLine, WindowOptions) {
    // The upper-case extension is accepted and the path keeps its case, whereas a .jpg name is
    // refused. Neither option may be combined with --headless, so it is left out here.
    ParseResult r = Parse({"--window", "640x360", "--screenshot=docs/Shot.PNG"});
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.windowWidth, 640);
    EXPECT_EQ(r.options.windowHeight, 360);
    EXPECT_EQ(r.options.screenshot, std::filesystem::path("docs/Shot.PNG"));
}

TEST(CommandLine, ArgvFormSkipsTheProgramName) {
    // The first entry has to be skipped: read as an argument, it would be a stray word, which the
    // parser refuses.
    const char* argv[] = {"korvanta", "--help"};
    ParseResult r = ParseCommandLine(2, argv);
    ASSERT_TRUE(r.Ok());
    EXPECT_TRUE(r.options.help);
}

}  // namespace
