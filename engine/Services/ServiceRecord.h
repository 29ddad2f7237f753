#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

// The append-only record of every request made to a local service stand-in, so a run can be
// checked afterwards: <data dir>/services.jsonl (Application::PersistentDataPath()), one JSON object
// per line:
//   {"time": 1.25, "frame": 76, "service": "consent", "operation": "RequestConsentInfoUpdate",
//    "arguments": {"tagForUnderAgeOfConsent": false}}
// "time" is the unscaled engine clock in seconds (virtual when headless, so runs repeat exactly).
class ServiceRecord {
public:
    static constexpr const char* FileName = "services.jsonl";

    // Safe from any thread; each line is written with one append. A failure to write gives one
    // error line per file until a write there succeeds again; the request itself goes on.
    static void Append(const std::string& service, const std::string& operation,
                       const nlohmann::json& arguments = nlohmann::json::object());

    static std::filesystem::path FilePath();
};

}  // namespace Engine
