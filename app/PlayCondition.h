#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Korvanta::App {

// What an "until" step of a play file waits for, read from one JSON object: {"node": n},
// {"view": v, "shown": b}, {"popup": p, "shown": b} ("shown" defaults to true), {"scene": s} (a
// scene of that name is open), {"text": path, "equals": t}, {"active": path},
// {"interactable": path}, {"race": state} (the race's state as --status reports it). Paths are
// the interface driver's (Engine::Testing::UIDriver).
class PlayCondition {
public:
    // The condition, or nothing with one line in `error`. Each kind is one row of a table in the
    // source, so a new kind (the race's state) is added in one place.
    static std::optional<PlayCondition> Parse(const nlohmann::json& json, std::string& error);

    bool Holds() const { return _holds(); }
    // What stands now, for the line that reports a time-out ("the node is 'MainMenu'").
    std::string State() const { return _state(); }

    PlayCondition(std::function<bool()> holds, std::function<std::string()> state)
        : _holds(std::move(holds)), _state(std::move(state)) {}

private:
    std::function<bool()> _holds;
    std::function<std::string()> _state;
};

}  // namespace Korvanta::App
