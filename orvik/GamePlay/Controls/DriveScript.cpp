/*
 * Turns a JSON drive script into per-channel key lists and samples them by time. Load reads the
 * file's text and hands it to Parse, which checks the members one by one and passes each channel's
 * value to ReadChannel. The first problem ends the parse with an error text and no script, so a
 * half-read script never gets out. The samplers Linear and Held do no checks of their own and rely
 * on the rising key times that ReadChannel enforces.
 */
#include "orvik/GamePlay/Controls/DriveScript.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace Orvik {

namespace {

constexpr double kLongestDuration = 86400.0;  // s, a day

struct ChannelRule {
    const char* name;
    float min, max;  // allowed values
    bool isSwitch;   // keys hold true/false instead of numbers
};

// The order must match the targets array in Parse, which is indexed by the same position; a row
// out of step would fill another channel's keys. The limits are whole numbers because the range
// error prints them cast to int.
constexpr ChannelRule kChannels[] = {
    {"throttle", 0.0f, 1.0f, false}, {"brake", 0.0f, 1.0f, false},  {"steer", -1.0f, 1.0f, false},
    {"handBrake", 0.0f, 1.0f, true}, {"nitro", 0.0f, 1.0f, true},
};

// Reads one channel's keys; answers an error text, or "" when they are fine.
std::string ReadChannel(const nlohmann::json& value, const ChannelRule& rule, DriveScript::Keys& out) {
    const std::string where = std::string("\"") + rule.name + "\"";
    if (!value.is_array()) return where + " must be a list of [time, value] keys";
    // Below any allowed time, so that a first key at 0 passes the rising-time check.
    float lastTime = -1.0f;
    for (size_t i = 0; i < value.size(); ++i) {
        const nlohmann::json& key = value[i];
        const std::string at = where + " key " + std::to_string(i);
        // The size is tested before key[0] and key[1] are read, since indexing a const JSON array
        // past its end is undefined.
        if (!key.is_array() || key.size() != 2 || !key[0].is_number())
            return at + " must be [time, " + (rule.isSwitch ? "true or false]" : "number]");
        const double t = key[0].get<double>();
        if (!std::isfinite(t) || t < 0.0) return at + " has a time that is not a finite number >= 0";
        // Compared as floats, the form in which times are stored: two times that differ only as
        // doubles would become equal keys, and Linear would divide by zero between them.
        if (static_cast<float>(t) <= lastTime) return at + " is not later than the key before it";
        float v = 0.0f;
        if (rule.isSwitch) {
            if (!key[1].is_boolean()) return at + " must hold true or false";
            v = key[1].get<bool>() ? 1.0f : 0.0f;
        } else {
            if (!key[1].is_number()) return at + " must hold a number";
            const double d = key[1].get<double>();
            if (!std::isfinite(d) || d < rule.min || d > rule.max)
                return at + " value must lie in [" + std::to_string(static_cast<int>(rule.min)) + ", " +
                       std::to_string(static_cast<int>(rule.max)) + "]";
            v = static_cast<float>(d);
        }
        lastTime = static_cast<float>(t);
        out.emplace_back(lastTime, v);
    }
    return "";
}

}  // namespace

std::optional<DriveScript> DriveScript::Parse(std::string_view json, std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value instead of a
    // throw.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) {
        error = "drive script is not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "drive script must be a JSON object";
        return std::nullopt;
    }
    DriveScript script;
    Keys* targets[] = {&script._throttle, &script._brake, &script._steer, &script._handBrake, &script._nitro};
    for (const auto& [name, value] : doc.items()) {
        if (name == "duration") {
            // A day is far beyond any drive, and keeps the value a finite float (1e300 is not).
            if (!value.is_number() || !(value.get<double>() >= 0.0 && value.get<double>() <= kLongestDuration)) {
                error = "drive script \"duration\" must be a number of seconds from 0 to 86400 (a day)";
                return std::nullopt;
            }
            script._duration = value.get<float>();
            continue;
        }
        bool known = false;
        for (size_t c = 0; c < std::size(kChannels); ++c) {
            if (name != kChannels[c].name) continue;
            known = true;
            // An empty list is accepted and leaves the channel at 0 or false. For "steer": [[4,
            // 0], [4.5, -3]] the final text is: drive script "steer" key 1 value must lie in [-1,
            // 1].
            std::string problem = ReadChannel(value, kChannels[c], *targets[c]);
            if (!problem.empty()) {
                error = "drive script " + problem;
                return std::nullopt;
            }
        }
        if (!known) {
            error = "drive script has an unknown member \"" + name +
                    "\" (known: duration, throttle, brake, steer, handBrake, nitro)";
            return std::nullopt;
        }
    }
    return script;
}

std::optional<DriveScript> DriveScript::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read drive script '" + file.string() + "'";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<DriveScript> script = Parse(text.str(), error);
    if (!script) error = "'" + file.string() + "': " + error;
    return script;
}

float DriveScript::Linear(const Keys& keys, float seconds) {
    if (keys.empty()) return 0.0f;
    if (seconds <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        // The first key later than the given time ends the segment. With keys (12, 1) and (12.2,
        // 0), 12.1 s gives 1 + (0 - 1) * 0.1 / 0.2 = 0.5.
        if (seconds < keys[i].first) {
            const auto& [t0, v0] = keys[i - 1];
            const auto& [t1, v1] = keys[i];
            return v0 + (v1 - v0) * (seconds - t0) / (t1 - t0);
        }
    }
    return keys.back().second;
}

bool DriveScript::Held(const Keys& keys, float seconds) {
    bool held = false;
    for (const auto& [t, v] : keys) {
        // A key counts from its exact time on: with true at 2 and false at 2.1, 2.05 s reads true
        // and 2.1 s reads false.
        if (t > seconds) break;
        held = v != 0.0f;
    }
    return held;
}

}  // namespace Orvik
