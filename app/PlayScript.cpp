#include "app/PlayScript.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace Korvanta::App {

namespace {

using Json = nlohmann::json;

std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// A regular file that opens for reading; false with the reason.
bool ReadFile(const std::filesystem::path& file, std::string& text, std::string& why) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        why = std::filesystem::exists(file, ec) ? "not a regular file" : "no such file";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "cannot be read";
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

bool Seconds(const Json& value, double& out) {
    if (!value.is_number()) return false;
    out = value.get<double>();
    return std::isfinite(out) && out >= 0;
}

bool OnlyMembers(const Json& step, std::set<std::string> allowed, std::string& error) {
    for (const auto& [name, value] : step.items()) {
        (void)value;
        if (!allowed.count(name)) {
            error = "takes no \"" + name + "\"";
            return false;
        }
    }
    return true;
}

bool Timeout(const Json& step, PlayStep& out, std::string& error) {
    out.seconds = PlayStep::DefaultTimeout;
    if (!step.contains("timeout")) return true;
    if (!Seconds(step["timeout"], out.seconds)) {
        error = "\"timeout\" needs a number of seconds >= 0";
        return false;
    }
    return true;
}

bool Path(const Json& step, const char* name, PlayStep& out, std::string& error) {
    const Json& value = step[name];
    if (!value.is_string() || value.get<std::string>().empty()) {
        error = std::string("\"") + name + "\" needs an interface path";
        return false;
    }
    out.path = value.get<std::string>();
    return true;
}

bool ReadStep(const Json& step, const std::filesystem::path& folder, PlayStep& out, std::string& error) {
    if (!step.is_object()) {
        error = "is not a JSON object";
        return false;
    }
    if (step.contains("press")) {
        out.kind = PlayStep::Kind::Press;
        return OnlyMembers(step, {"press"}, error) && Path(step, "press", out, error);
    }
    if (step.contains("slider")) {
        out.kind = PlayStep::Kind::Slider;
        if (!OnlyMembers(step, {"slider", "value"}, error) || !Path(step, "slider", out, error)) return false;
        if (!step.contains("value") || !step["value"].is_number() || !std::isfinite(step["value"].get<double>())) {
            error = "\"value\" needs a number";
            return false;
        }
        out.value = step["value"].get<float>();
        return true;
    }
    if (step.contains("wait")) {
        out.kind = PlayStep::Kind::Wait;
        if (!OnlyMembers(step, {"wait"}, error)) return false;
        if (!Seconds(step["wait"], out.seconds)) {
            error = "\"wait\" needs a number of seconds >= 0";
            return false;
        }
        return true;
    }
    if (step.contains("until")) {
        out.kind = PlayStep::Kind::Until;
        if (!OnlyMembers(step, {"until", "timeout"}, error) || !Timeout(step, out, error)) return false;
        out.condition = PlayCondition::Parse(step["until"], error);
        return out.condition.has_value();
    }
    if (step.contains("drive")) {
        out.kind = PlayStep::Kind::Drive;
        if (!OnlyMembers(step, {"drive", "timeout"}, error) || !Timeout(step, out, error)) return false;
        if (!step["drive"].is_string() || step["drive"].get<std::string>().empty()) {
            error = "\"drive\" needs a drive script file";
            return false;
        }
        const std::filesystem::path file = folder / std::filesystem::path(step["drive"].get<std::string>());
        std::string text, why;
        if (!ReadFile(file, text, why)) {
            error = "cannot use drive script " + Quote(file) + ": " + why;
            return false;
        }
        out.script = Orvik::DriveScript::Parse(text, why);
        if (!out.script) {
            error = "drive script " + Quote(file) + ": " + why;
            return false;
        }
        return true;
    }
    error = "names none of \"press\", \"slider\", \"wait\", \"until\", \"drive\"";
    return false;
}

}  // namespace

std::optional<std::vector<PlayStep>> PlayScript::Load(const std::filesystem::path& file, std::string& error) {
    std::string text, why;
    if (!ReadFile(file, text, why)) {
        error = "cannot use play file " + Quote(file) + ": " + why;
        return std::nullopt;
    }
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_array()) {
        error = "cannot use play file " + Quote(file) + ": " + (json.is_discarded() ? "not valid JSON" : "not a JSON list of steps");
        return std::nullopt;
    }
    const std::filesystem::path folder = file.parent_path();
    std::vector<PlayStep> steps;
    for (size_t i = 0; i < json.size(); ++i) {
        PlayStep step;
        step.number = static_cast<int>(i) + 1;
        step.text = json[i].dump();
        if (!ReadStep(json[i], folder, step, error)) {
            error = "play file " + Quote(file) + " " + step.Name() + ": " + error;
            return std::nullopt;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

}  // namespace Korvanta::App
