#include "korvanta/SaveSystem/SaveText.h"

namespace Korvanta {

std::string SaveText::Dump(const SaveJson& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<nlohmann::json> SaveText::Parse(const std::string& text, std::string& error) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace Korvanta
