#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/PlayStep.h"

namespace Korvanta::App {

class VehicleSession;

// Works through a play file's steps between frames: each step starts when the one before it ended,
// on the unscaled clock (the virtual one headless).
class PlaySession {
public:
    enum class Outcome { Running, Done, Failed };

    explicit PlaySession(std::vector<PlayStep> steps) : _steps(std::move(steps)) {}

    // After a frame: runs every step that can end now and starts the next one. Failed: the step
    // was refused or timed out; Failure() says which and why.
    Outcome Advance(VehicleSession& vehicle);
    bool IsDone() const { return _index >= _steps.size(); }
    // The step under way, for a run that ended before it did.
    const PlayStep* Current() const { return IsDone() ? nullptr : &_steps[_index]; }
    const std::string& Failure() const { return _failure; }

    // The "ui" member of the status: the screen graph's node, the views and popups shown.
    static nlohmann::ordered_json UiStatus();

private:
    Outcome Fail(const PlayStep& step, const std::string& reason);
    void Next();

    std::vector<PlayStep> _steps;
    size_t _index = 0;
    bool _started = false;
    double _startedAt = 0.0;  // unscaled seconds when the current step began
    std::string _failure;
};

}  // namespace Korvanta::App
