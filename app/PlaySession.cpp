#include "app/PlaySession.h"

#include <cstdio>

#include "app/VehicleSession.h"
#include "engine/Runtime/Time.h"
#include "engine/Testing/UIDriver.h"

namespace Korvanta::App {

namespace {
// Frames end on whole frame lengths; a wait of exactly n frames ends on the nth.
constexpr double Slack = 1e-6;  // seconds

std::string SecondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}
}  // namespace

PlaySession::Outcome PlaySession::Advance(VehicleSession& vehicle) {
    using Engine::Testing::UIDriver;
    while (!IsDone()) {
        const PlayStep& step = _steps[_index];
        const double now = Engine::Time::UnscaledTimeAsDouble();
        if (!_started) {
            _started = true;
            _startedAt = now;
        }
        const double elapsed = now - _startedAt;
        switch (step.kind) {
            case PlayStep::Kind::Press: {
                const auto r = UIDriver::Press(step.path);
                if (!r) return Fail(step, r.reason);
                break;
            }
            case PlayStep::Kind::Slider: {
                const auto r = UIDriver::SetSlider(step.path, step.value);
                if (!r) return Fail(step, r.reason);
                break;
            }
            case PlayStep::Kind::Wait:
                if (elapsed + Slack < step.seconds) return Outcome::Running;
                break;
            case PlayStep::Kind::Until:
                if (!step.condition->Holds()) {
                    if (elapsed + Slack < step.seconds) return Outcome::Running;
                    return Fail(step, "not met within " + SecondsText(step.seconds) + " s (" + step.condition->State() + ")");
                }
                break;
            case PlayStep::Kind::Drive:
                if (!vehicle.DriveByScript(*step.script)) {
                    if (elapsed + Slack < step.seconds) return Outcome::Running;
                    return Fail(step, "no player's car to drive");
                }
                break;
        }
        Next();
    }
    return Outcome::Done;
}

PlaySession::Outcome PlaySession::Fail(const PlayStep& step, const std::string& reason) {
    _failure = step.Name() + ": " + reason;
    return Outcome::Failed;
}

void PlaySession::Next() {
    ++_index;
    _started = false;
}

nlohmann::ordered_json PlaySession::UiStatus() {
    using Engine::Testing::UIDriver;
    nlohmann::ordered_json ui;
    const std::string node = UIDriver::CurrentNode();
    ui["node"] = node.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(node);
    ui["views"] = UIDriver::ShownViews();
    ui["popups"] = UIDriver::ShownPopups();
    return ui;
}

}  // namespace Korvanta::App
