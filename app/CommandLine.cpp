#include "app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <set>
#include <vector>

namespace Korvanta::App {

namespace {

enum class OptionId {
    Headless, Frames, Seconds, DataDir, Seed, Services, LogLevel, Status, Help, Window, Screenshot, StartScene, Vehicle, Drive,
    Autopilot, Play, Race, SkipIntro, UntilRaceEnd, Platform
};

struct OptionSpec {
    std::string_view name;
    OptionId id;
    // Decides whether the parser may consume the following argument; a flag with false here
    // refuses "=value".
    bool takesValue;
};

constexpr OptionSpec kOptions[] = {
    {"--headless", OptionId::Headless, false}, {"--frames", OptionId::Frames, true},
    {"--seconds", OptionId::Seconds, true},    {"--data-dir", OptionId::DataDir, true},
    {"--seed", OptionId::Seed, true},          {"--services", OptionId::Services, true},
    {"--log-level", OptionId::LogLevel, true}, {"--status", OptionId::Status, false},
    {"--help", OptionId::Help, false},         {"--window", OptionId::Window, true},
    {"--screenshot", OptionId::Screenshot, true}, {"--start-scene", OptionId::StartScene, true},
    {"--vehicle", OptionId::Vehicle, true},    {"--drive", OptionId::Drive, true},
    {"--autopilot", OptionId::Autopilot, false},
    {"--play", OptionId::Play, true},          {"--race", OptionId::Race, true},
    {"--skip-intro", OptionId::SkipIntro, false}, {"--until-race-end", OptionId::UntilRaceEnd, false},
    {"--platform", OptionId::Platform, true},
};

// Matches the whole name, dashes included, so an abbreviation such as "--frame" is not found. The
// result points into the constant table and stays valid; null means unknown.
const OptionSpec* FindOption(std::string_view name) {
    for (const OptionSpec& o : kOptions)
        if (o.name == name) return &o;
    return nullptr;
}

// Succeeds only if the number uses up the whole text: "12x" parses as 12 but stops at the x and is
// refused. A number too large for T fails through ec. `out` may be written even on failure, so
// callers parse into a local first.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }

// Applies one option's value; answers an error text or "" when it is fine.
std::string Apply(const OptionSpec& spec, std::string_view value, RunOptions& o) {
    switch (spec.id) {
        case OptionId::Headless: o.headless = true; return "";
        case OptionId::Autopilot: o.autopilot = true; return "";
        case OptionId::SkipIntro: o.skipIntro = true; return "";
        case OptionId::UntilRaceEnd: o.untilRaceEnd = true; return "";
        case OptionId::Status: o.status = true; return "";
        case OptionId::Help: o.help = true; return "";
        case OptionId::Frames: {
            long long n = 0;
            if (value.starts_with('+') || !ParseWhole(value, n) || n < 0)
                return "--frames needs a whole number of frames >= 0, got " + Quote(value);
            o.frames = n;
            return "";
        }
        case OptionId::Seconds: {
            double s = 0;
            if (value.starts_with('+') || !ParseWhole(value, s) || !std::isfinite(s) || s < 0)
                return "--seconds needs a number of seconds >= 0, got " + Quote(value);
            o.seconds = s;
            return "";
        }
        case OptionId::Seed: {
            int n = 0;
            if (value.starts_with('+') || !ParseWhole(value, n))
                return "--seed needs a whole number from -2147483648 to 2147483647, got " + Quote(value);
            o.seed = n;
            return "";
        }
        case OptionId::DataDir:
            if (value.empty()) return "--data-dir needs a directory";
            o.dataDir = std::filesystem::path(std::string(value));
            return "";
        case OptionId::Services:
            if (value.empty()) return "--services needs a file";
            o.servicesFile = std::filesystem::path(std::string(value));
            return "";
        case OptionId::Window: {
            const size_t x = value.find('x');
            int w = 0, h = 0;
            if (x == std::string_view::npos || value.starts_with('+') || value.substr(x + 1).starts_with('+') ||
                !ParseWhole(value.substr(0, x), w) || !ParseWhole(value.substr(x + 1), h) || w < 1 || h < 1 || w > 16384 ||
                h > 16384)
                return "--window needs WIDTHxHEIGHT in pixels (1 to 16384 each), got " + Quote(value);
            o.windowWidth = w;
            o.windowHeight = h;
            return "";
        }
        case OptionId::Screenshot: {
            std::string ext = std::filesystem::path(std::string(value)).extension().string();
            for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (value.empty() || ext != ".png") return "--screenshot needs a file ending in .png, got " + Quote(value);
            o.screenshot = std::filesystem::path(std::string(value));
            return "";
        }
        case OptionId::StartScene:
            if (value.empty()) return "--start-scene needs a scene name";
            o.startScene = std::string(value);
            return "";
        case OptionId::Vehicle:
            if (value.empty()) return "--vehicle needs a vehicle id";
            o.vehicle = std::string(value);
            return "";
        case OptionId::Race:
            if (value.empty()) return "--race needs a race id";
            o.race = std::string(value);
            return "";
        case OptionId::Drive:
            if (value.empty()) return "--drive needs a drive script file";
            o.driveScript = std::filesystem::path(std::string(value));
            return "";
        case OptionId::Play:
            if (value.empty()) return "--play needs a play file";
            o.playFile = std::filesystem::path(std::string(value));
            return "";
        case OptionId::Platform:
            if (value == "mobile") o.mobilePlatform = true;
            else if (value == "desktop") o.mobilePlatform = false;
            else return "--platform needs mobile or desktop, got " + Quote(value);
            return "";
        case OptionId::LogLevel: {
            if (value == "info") o.logLevel = Engine::LogLevel::Info;
            else if (value == "warning") o.logLevel = Engine::LogLevel::Warning;
            else if (value == "error") o.logLevel = Engine::LogLevel::Error;
            else return "--log-level needs info, warning or error, got " + Quote(value);
            return "";
        }
    }
    return "unhandled option " + Quote(spec.name);
}

}  // namespace

ParseResult ParseCommandLine(std::span<const std::string_view> args) {
    ParseResult result;
    std::set<OptionId> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        const OptionSpec* spec = FindOption(name);
        if (!spec) {
            result.error = arg.starts_with("-") ? "unknown option " + Quote(arg)
                                                : "unexpected argument " + Quote(arg);
            return result;
        }
        if (!seen.insert(spec->id).second) {
            result.error = std::string(spec->name) + " given more than once";
            return result;
        }
        std::string_view value;
        if (spec->takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                result.error = std::string(spec->name) + " needs a value";
                return result;
            }
        } else if (inlineValue) {
            result.error = std::string(spec->name) + " takes no value";
            return result;
        }
        result.error = Apply(*spec, value, result.options);
        if (!result.error.empty()) return result;
    }
    // Nothing is drawn headless, so there is no frame to save nor a window to size.
    if (result.options.headless && result.options.screenshot)
        result.error = "--screenshot needs the window; it cannot be used with --headless";
    else if (result.options.headless && seen.count(OptionId::Window))
        result.error = "--window sizes the window; it cannot be used with --headless";
    else if (result.options.autopilot && result.options.driveScript)
        result.error = "--autopilot and --drive both choose who drives; give one of them";
    else if (result.options.race && result.options.startScene)
        result.error = "--race starts from the main menu; it cannot be used with --start-scene";
    else if (!result.options.race && (result.options.skipIntro || result.options.untilRaceEnd))
        result.error = std::string(result.options.skipIntro ? "--skip-intro" : "--until-race-end") + " needs --race";
    return result;
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string_view> args;
    // Starts at 1 to skip the program name. The views point into argv, but the options store their
    // own copies, so the result does not depend on argv.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseCommandLine(std::span<const std::string_view>(args));
}

std::string UsageText() {
    return "Usage: korvanta [--headless] [options]\n"
           "  --headless          run without a window on a virtual clock (default: open a window)\n"
           "  --window WxH        size of the window in pixels (default 1280x720)\n"
           "  --screenshot FILE   write the window's last frame to FILE (.png) when the run ends\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of game time\n"
           "  --data-dir DIR      keep saved progress and service records in DIR\n"
           "  --seed N            seed of the game's random numbers (default 0)\n"
           "  --services FILE     service stand-in settings to use over content/data/services.json\n"
           "  --log-level LEVEL   lowest log level written: info, warning or error (default info)\n"
           "  --status            print one JSON object describing the run when it ends\n"
           "  --start-scene NAME  start in scene NAME (TestTrack, VehicleYard, Racing, ...) instead of the main menu\n"
           "  --vehicle ID        drive vehicle ID (hatch, saloon, estate, suv, van, truck)\n"
           "  --drive FILE        drive the vehicle by the JSON drive script FILE\n"
           "  --autopilot         drive the vehicle round the scene's route (the test track has one)\n"
           "  --play FILE         work the interface through the JSON list of steps in FILE; the run\n"
           "                      ends after the last one (exit 1 when a step is refused or times out)\n"
           "  --race ID           from the main menu, start race ID (Beginner_1, ..., FreeRoam_1)\n"
           "  --skip-intro        skip the race's intro cinematic once it plays\n"
           "  --until-race-end    stop 4 s of real time after the race's end view (exit 1 if a limit comes first)\n"
           "  --platform KIND     run as on a phone (mobile, the default) or a computer (desktop)\n"
           "  --help              print this text\n"
           "Without --frames or --seconds the run goes on until interrupted.\n";
}

}  // namespace Korvanta::App
