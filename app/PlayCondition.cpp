#include "app/PlayCondition.h"

#include <set>
#include <string_view>
#include <vector>

#include "app/RaceSession.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Testing/UIDriver.h"

namespace Korvanta::App {

namespace {

using Engine::Testing::UIDriver;
using Json = nlohmann::json;

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + Quoted(n);
    return out.empty() ? "none" : out;
}

// Reads the text member `name`; false with `error` when it is missing, empty or not text.
bool Text(const Json& json, const char* name, std::string& out, std::string& error) {
    const auto it = json.find(name);
    if (it == json.end() || !it->is_string() || it->get<std::string>().empty()) {
        error = std::string("\"") + name + "\" needs a non-empty text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool Shown(const Json& json, bool& out, std::string& error) {
    const auto it = json.find("shown");
    if (it == json.end()) {
        out = true;
        return true;
    }
    if (!it->is_boolean()) {
        error = "\"shown\" needs true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

struct Kind {
    const char* member;                 // the member that names the kind
    std::set<std::string_view> others;  // the other members it takes
    std::optional<PlayCondition> (*parse)(const Json&, std::string&);
};

std::optional<PlayCondition> Node(const Json& json, std::string& error) {
    std::string node;
    if (!Text(json, "node", node, error)) return std::nullopt;
    return PlayCondition([node] { return UIDriver::CurrentNode() == node; },
                         [] { return "the node is " + Quoted(UIDriver::CurrentNode()); });
}

template <bool (*IsShown)(std::string_view), std::vector<std::string> (*ShownList)(), const char* Member>
std::optional<PlayCondition> ShownThing(const Json& json, std::string& error) {
    std::string name;
    bool shown = true;
    if (!Text(json, Member, name, error) || !Shown(json, shown, error)) return std::nullopt;
    return PlayCondition([name, shown] { return IsShown(name) == shown; },
                         [] { return std::string("shown: ") + Joined(ShownList()); });
}

constexpr char ViewMember[] = "view";
constexpr char PopupMember[] = "popup";

std::optional<PlayCondition> Scene(const Json& json, std::string& error) {
    std::string scene;
    if (!Text(json, "scene", scene, error)) return std::nullopt;
    auto open = [] {
        std::vector<std::string> names;
        for (int i = 0; i < Engine::SceneManager::SceneCount(); ++i) names.push_back(Engine::SceneManager::GetSceneAt(i).Name());
        return names;
    };
    return PlayCondition(
        [scene, open] {
            const auto names = open();
            return std::find(names.begin(), names.end(), scene) != names.end();
        },
        [open] { return "open scenes: " + Joined(open()); });
}

std::optional<PlayCondition> TextEquals(const Json& json, std::string& error) {
    std::string path;
    if (!Text(json, "text", path, error)) return std::nullopt;
    const auto equals = json.find("equals");
    if (equals == json.end() || !equals->is_string()) {
        error = "\"equals\" needs a text";
        return std::nullopt;
    }
    const std::string expected = equals->get<std::string>();
    return PlayCondition([path, expected] { return UIDriver::Text(path) == expected; },
                         [path] {
                             const auto text = UIDriver::Text(path);
                             return text ? "the text is " + Quoted(*text) : "no label at " + Quoted(path);
                         });
}

template <bool (*Check)(std::string_view), const char* Member, const char* Not>
std::optional<PlayCondition> PathState(const Json& json, std::string& error) {
    std::string path;
    if (!Text(json, Member, path, error)) return std::nullopt;
    return PlayCondition([path] { return Check(path); },
                         [path] {
                             std::string why;
                             return UIDriver::Find(path, &why) ? Quoted(path) + " is " + Not : why;
                         });
}

constexpr char ActiveMember[] = "active";
constexpr char InactiveText[] = "inactive";
constexpr char InteractableMember[] = "interactable";
constexpr char NotInteractableText[] = "not interactable";

// The state of the race under way, as --status reports it: "loading", "intro", "racing", "won" or
// "lost".
std::optional<PlayCondition> Race(const Json& json, std::string& error) {
    std::string state;
    if (!Text(json, "race", state, error)) return std::nullopt;
    static const std::set<std::string> states = {"loading", "intro", "racing", "won", "lost"};
    if (!states.count(state)) {
        error = "\"race\" needs one of \"loading\", \"intro\", \"racing\", \"won\", \"lost\"";
        return std::nullopt;
    }
    auto current = [] {
        const RaceSession* race = RaceSession::Running();
        return race ? race->State() : std::string("loading");
    };
    return PlayCondition([state, current] { return current() == state; }, [current] { return "the race is " + Quoted(current()); });
}

const Kind Kinds[] = {
    {"node", {}, Node},
    {"view", {"shown"}, ShownThing<UIDriver::IsViewShown, UIDriver::ShownViews, ViewMember>},
    {"popup", {"shown"}, ShownThing<UIDriver::IsPopupShown, UIDriver::ShownPopups, PopupMember>},
    {"scene", {}, Scene},
    {"text", {"equals"}, TextEquals},
    {"active", {}, PathState<UIDriver::IsActive, ActiveMember, InactiveText>},
    {"interactable", {}, PathState<UIDriver::IsInteractable, InteractableMember, NotInteractableText>},
    {"race", {}, Race},
};

}  // namespace

std::optional<PlayCondition> PlayCondition::Parse(const Json& json, std::string& error) {
    if (!json.is_object()) {
        error = "a condition is a JSON object";
        return std::nullopt;
    }
    for (const Kind& kind : Kinds) {
        if (!json.contains(kind.member)) continue;
        for (const auto& [name, value] : json.items()) {
            (void)value;
            if (name != kind.member && !kind.others.count(name)) {
                error = "a \"" + std::string(kind.member) + "\" condition takes no \"" + name + "\"";
                return std::nullopt;
            }
        }
        return kind.parse(json, error);
    }
    std::string names;
    for (const Kind& kind : Kinds) names += (names.empty() ? "\"" : ", \"") + std::string(kind.member) + "\"";
    error = "a condition names one of " + names;
    return std::nullopt;
}

}  // namespace Korvanta::App
