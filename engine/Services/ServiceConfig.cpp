/*
 * Answers typed lookups from one JSON document held in memory, with one object per service,
 * guarded by a mutex. A typed getter goes through Member to Settings, which loads the defaults
 * file on first use and returns a copy, so callers work on it without the lock. Files are parsed
 * and checked in full before the document changes. The mutex is not recursive, so code that holds
 * it must not call the public methods that lock it.
 */
#include "engine/Services/ServiceConfig.h"

#include <fstream>
#include <limits>
#include <optional>
#include <mutex>
#include <sstream>

#include "engine/Core/Log.h"
#include "engine/Runtime/EngineReset.h"
#include "engine/Storage/Resources.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace Engine {

namespace {

struct ConfigState {
    std::mutex mutex;
    // True once a load was tried, even if the file was missing or invalid, so empty settings do
    // not mean that nothing was loaded.
    bool loaded = false;
    json settings = json::object();
};

ConfigState& State() {
    static ConfigState state;
    return state;
}

const int g_resetHook = RegisterResetHook([] { ServiceConfig::Reset(); });

// The file's settings, or nullopt with an error line.
std::optional<json> ReadSettingsFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("ServiceConfig: cannot read " + path.string());
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    json doc;
    try {
        doc = json::parse(text.str());
    } catch (const json::exception& e) {
        Log::Error("ServiceConfig: " + path.string() + " is not valid JSON: " + e.what());
        return std::nullopt;
    }
    if (!doc.is_object()) {
        Log::Error("ServiceConfig: " + path.string() + ": top level is not an object");
        return std::nullopt;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // Null is accepted because in a merge patch it removes the service's whole object; in the
        // defaults file it reads as no settings.
        if (!it.value().is_object() && !it.value().is_null()) {
            Log::Error("ServiceConfig: " + path.string() + ": settings of \"" + it.key() + "\" are not an object");
            return std::nullopt;
        }
    }
    return doc;
}

// The caller must hold state.mutex.
void EnsureLoaded(ConfigState& state) {
    if (state.loaded) return;
    // Set before reading, so a broken file gives its error line once instead of on every lookup.
    state.loaded = true;
    const fs::path path = ServiceConfig::DefaultsFile();
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be checked counts as missing.
    if (!fs::exists(path, ec)) return;
    if (auto doc = ReadSettingsFile(path)) state.settings = std::move(*doc);
}

// The member, or nullopt when absent or null.
std::optional<json> Member(const std::string& service, const std::string& key) {
    json settings = ServiceConfig::Settings(service);
    auto it = settings.find(key);
    // An explicit null gives the default without an error line, unlike a value of the wrong type.
    if (it == settings.end() || it->is_null()) return std::nullopt;
    return *it;
}

void WrongType(const std::string& service, const std::string& key, const char* wanted) {
    Log::Error("ServiceConfig: " + service + "." + key + " is not " + wanted + "; using the default");
}

}  // namespace

fs::path ServiceConfig::DefaultsFile() { return Resources::ContentRoot() / "data" / "services.json"; }

bool ServiceConfig::LoadDefaults() {
    const fs::path path = DefaultsFile();
    std::error_code ec;
    json settings = json::object();
    if (fs::exists(path, ec)) {
        auto doc = ReadSettingsFile(path);
        // Returns before the state is touched, so the current settings, overrides included, stay
        // in force.
        if (!doc) return false;
        settings = std::move(*doc);
    }
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.loaded = true;
    state.settings = std::move(settings);
    return true;
}

bool ServiceConfig::LoadOverride(const fs::path& file) {
    auto doc = ReadSettingsFile(file);
    if (!doc) return false;
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // The defaults must be in place first. Otherwise the next lookup would load them and overwrite
    // the merged override.
    EnsureLoaded(state);
    // Patching {"consent": {"answer": "error", "delayFrames": 3}} with {"consent": {"delayFrames":
    // 5}} keeps the answer and changes only delayFrames.
    state.settings.merge_patch(*doc);
    return true;
}

json ServiceConfig::Settings(const std::string& service) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    EnsureLoaded(state);
    auto it = state.settings.find(service);
    if (it == state.settings.end() || !it->is_object()) return json::object();
    return *it;
}

std::string ServiceConfig::GetString(const std::string& service, const std::string& key, const std::string& defaultValue) {
    auto value = Member(service, key);
    if (!value) return defaultValue;
    if (!value->is_string()) {
        WrongType(service, key, "a text");
        return defaultValue;
    }
    return value->get<std::string>();
}

int ServiceConfig::GetInt(const std::string& service, const std::string& key, int defaultValue) {
    auto value = Member(service, key);
    if (!value) return defaultValue;
    bool fits = false;
    // Unsigned values are tested first because is_number_integer is true for them too, and reading
    // 18446744073709551615 as a signed long long would give -1, which passes the range test. Here
    // 2147483647 fits and 2147483648 gives the default. A number written as 3.0 is a float and
    // matches neither branch.
    if (value->is_number_unsigned()) {
        fits = value->get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<int>::max());
    } else if (value->is_number_integer()) {
        const long long n = value->get<long long>();
        fits = n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
    }
    if (!fits) {
        WrongType(service, key, "a 32-bit integer");
        return defaultValue;
    }
    return value->get<int>();
}

bool ServiceConfig::GetBool(const std::string& service, const std::string& key, bool defaultValue) {
    auto value = Member(service, key);
    if (!value) return defaultValue;
    if (!value->is_boolean()) {
        WrongType(service, key, "true or false");
        return defaultValue;
    }
    return value->get<bool>();
}

double ServiceConfig::GetNumber(const std::string& service, const std::string& key, double defaultValue) {
    auto value = Member(service, key);
    if (!value) return defaultValue;
    // Integers count as numbers too, so 2 is read as 2.0.
    if (!value->is_number()) {
        WrongType(service, key, "a number");
        return defaultValue;
    }
    return value->get<double>();
}

std::string ServiceConfig::GetChoice(const std::string& service, const std::string& key,
                                     std::initializer_list<const char*> choices, const std::string& defaultValue) {
    // A value that is not a text is reported by GetString and arrives here as the default, so it
    // gives no second error line as long as the default is among the choices. The comparison is
    // exact: "Fail" does not match "fail".
    const std::string text = GetString(service, key, defaultValue);
    std::string listed;
    for (const char* choice : choices) {
        if (text == choice) return text;
        listed += std::string(listed.empty() ? "" : ", ") + "\"" + choice + "\"";
    }
    Log::Error("ServiceConfig: " + service + "." + key + " is \"" + text + "\", not one of " + listed + "; using \"" +
               defaultValue + "\"");
    return defaultValue;
}

void ServiceConfig::Set(const std::string& service, const std::string& key, json value) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Loading first keeps a later lookup from replacing the value set here with the file's
    // content.
    EnsureLoaded(state);
    json& settings = state.settings[service];
    // Indexing a service not yet present creates a null member, which becomes an object here
    // before the key is stored.
    if (!settings.is_object()) settings = json::object();
    settings[key] = std::move(value);
}

void ServiceConfig::Reset() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.loaded = false;
    state.settings = json::object();
}

}  // namespace Engine
