#pragma once

#include <optional>
#include <string>

#include "app/PlayCondition.h"
#include "orvik/GamePlay/Controls/DriveScript.h"

namespace Korvanta::App {

// One step of a play file, as read: what to do and how it is named in the lines that report it.
struct PlayStep {
    enum class Kind { Press, Slider, Wait, Until, Drive };

    static constexpr double DefaultTimeout = 30.0;  // seconds of unscaled time

    Kind kind = Kind::Wait;
    int number = 0;            // 1 for the first step
    std::string text;          // the step's JSON, compact
    std::string path;          // press, slider: the interface driver's path
    float value = 0.0f;        // slider
    double seconds = 0.0;      // wait: unscaled seconds; until, drive: the time-out, unscaled seconds
    std::optional<PlayCondition> condition;   // until
    std::optional<Orvik::DriveScript> script;  // drive

    // "step 3 {"press":"Garage/PlayButton"}"
    std::string Name() const { return "step " + std::to_string(number) + " " + text; }
};

}  // namespace Korvanta::App
