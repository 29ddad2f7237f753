#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/PlayStep.h"

namespace Korvanta::App {

// A play file: a JSON list of steps the runner works through in order, between frames:
//   {"press": path}                     a tap on a button of the interface
//   {"slider": path, "value": v}        a slider set as a drag would
//   {"wait": seconds}                   unscaled seconds
//   {"until": condition, "timeout": s}  until the condition holds (PlayCondition); timeout in
//                                       unscaled seconds, 30 when not given, 0 to check once
//   {"drive": file, "timeout": s}       the player's car, once there is one (waited for as
//                                       "until" waits), is driven by the drive script `file`
// A file named in a step is taken relative to the play file's folder, and read with the play file.
class PlayScript {
public:
    // The steps, or nothing with one line in `error` naming the file or the step and what is wrong.
    // The play file and the files it names must be regular, readable files.
    static std::optional<std::vector<PlayStep>> Load(const std::filesystem::path& file, std::string& error);
};

}  // namespace Korvanta::App
