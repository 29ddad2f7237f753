#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

// Settings of the local service stand-ins (fill, delays, failures). The defaults come from
// <content root>/data/services.json; the runner's --services FILE is merged over them (RFC 7386
// merge patch: members replace members, nested objects merge, null removes). One object per
// service:
//   {"consent": {"answer": "error", "errorText": "offline", "delayFrames": 3}}
// A file that cannot be read or parsed changes nothing and gives one error line.
class ServiceConfig {
public:
    // Reads the content defaults again, dropping any override. A missing defaults file is not an
    // error: every service then runs on its built-in defaults.
    static bool LoadDefaults();
    // Merges a runner-supplied file over what is loaded. The file must exist.
    static bool LoadOverride(const std::filesystem::path& file);

    // The service's settings object ({} when it has none). Loads the defaults on first use.
    static nlohmann::json Settings(const std::string& service);

    // Typed reads. A member of the wrong type gives an error line naming service and key, and the
    // default.
    static std::string GetString(const std::string& service, const std::string& key, const std::string& defaultValue);
    static int GetInt(const std::string& service, const std::string& key, int defaultValue);
    static bool GetBool(const std::string& service, const std::string& key, bool defaultValue);
    static double GetNumber(const std::string& service, const std::string& key, double defaultValue);

    // A text that must be one of `choices`: anything else gives an error line naming service and key,
    // and the default.
    static std::string GetChoice(const std::string& service, const std::string& key,
                                 std::initializer_list<const char*> choices, const std::string& defaultValue);

    // Test hook: sets one member of one service's settings.
    static void Set(const std::string& service, const std::string& key, nlohmann::json value);

    // Forgets everything; the next read loads the defaults again (engine reset).
    static void Reset();

    static std::filesystem::path DefaultsFile();  // <content root>/data/services.json
};

}  // namespace Engine
