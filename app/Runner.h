#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

namespace Korvanta::App {

// Exit codes of the runner.
constexpr int ExitOk = 0;
constexpr int ExitRaceNotEnded = 1;  // --until-race-end, and --frames or --seconds ended the run first
constexpr int ExitPlayFailed = 1;  // a play file's step was refused or timed out, or the run ended before its last step
constexpr int ExitUsage = 2;  // bad command line (also an unusable data directory or services file),
                              // or a mode this build does not offer, or a bad play file

// Parses the command line and runs the game; the whole of main(). Status JSON goes to `out`,
// usage errors to `err`, log lines to the engine log (stderr).
int RunMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// Boots the game from "First" (headless unless the window is open) and runs it until a limit is
// reached; writes the status object to `out` when asked. Leaves the engine's global state as the run ended.
int RunHeadless(const RunOptions& options, std::ostream& out, std::ostream& err);

// Opens the window (one line and ExitUsage when there is no display), runs the game as above on
// the real clock with the window drawing, and writes the last frame when a screenshot is asked for.
int RunWindowed(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Korvanta::App
