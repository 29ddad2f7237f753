#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/Core/Log.h"

namespace Korvanta::App {

// What the runner was asked to do. Limits left empty mean "no limit"; with both given the run ends
// at whichever is reached first.
struct RunOptions {
    bool headless = false;
    std::optional<long long> frames;              // frames to run, >= 0
    std::optional<double> seconds;                // game (scaled) seconds to run, >= 0
    std::optional<std::filesystem::path> dataDir; // empty: the store's default directory
    int seed = 0;                                 // seed of Engine::Random
    std::optional<std::filesystem::path> servicesFile;
    Engine::LogLevel logLevel = Engine::LogLevel::Info;
    bool status = false;
    bool help = false;
    int windowWidth = 1280;                        // pixels, --window WxH
    int windowHeight = 720;
    std::optional<std::filesystem::path> screenshot;  // PNG of the window's last frame
    std::optional<std::string> startScene;            // scene to start in instead of the main menu
    std::optional<std::string> vehicle;               // vehicle id (content/data/Vehicles)
    std::optional<std::filesystem::path> driveScript; // JSON drive script for the vehicle
    bool autopilot = false;                           // the vehicle drives round the scene's route
    std::optional<std::string> race;                  // race id to start from the main menu
    bool skipIntro = false;                           // skip the race's intro cinematic once it plays
    bool untilRaceEnd = false;                        // stop 4 s of real time after the race's end view
    std::optional<std::filesystem::path> playFile;    // JSON list of interface steps to play through
    bool mobilePlatform = true;                       // the game runs as on a phone unless --platform desktop
};

struct ParseResult {
    RunOptions options;
    std::string error;  // one line, empty when the command line is valid
    bool Ok() const { return error.empty(); }
};

// Parses the arguments after the program name. Options take their value either as the next
// argument or after "=" (--frames=200). An option given twice is refused rather than silently
// overridden, so a script with a stray duplicate fails loudly.
ParseResult ParseCommandLine(std::span<const std::string_view> arguments);
ParseResult ParseCommandLine(int argc, const char* const* argv);

// The --help text (several lines, ends with a newline).
std::string UsageText();

}  // namespace Korvanta::App
