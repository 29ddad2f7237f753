#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace TestSupport {

// The lines of a service record (services.jsonl) in order, optionally of one service (and one of
// its operations) only; none when the file is missing.
inline std::vector<nlohmann::json> ServiceRecordLines(const std::filesystem::path& file, const std::string& service = "",
                                                      const std::string& operation = "") {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);) {
        nlohmann::json line = nlohmann::json::parse(text);
        if (!service.empty() && line["service"] != service) continue;
        if (!operation.empty() && line["operation"] != operation) continue;
        lines.push_back(std::move(line));
    }
    return lines;
}

// The design events the game-analytics service received, in order.
inline std::vector<std::string> DesignEventIds(const std::filesystem::path& file) {
    std::vector<std::string> ids;
    for (const auto& line : ServiceRecordLines(file, "gameAnalytics", "NewDesignEvent")) ids.push_back(line["arguments"]["eventId"]);
    return ids;
}

}  // namespace TestSupport
