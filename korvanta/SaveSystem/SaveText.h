#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "korvanta/SaveSystem/SaveContract.h"

namespace Korvanta {

// The text form of saved data: compact JSON (no spaces, no line breaks).
class SaveText {
public:
    // Text that is not valid UTF-8 is written with replacement characters rather than failing a save.
    static std::string Dump(const SaveJson& value);
    // The parsed value, or nullopt with the parser's reason in `error`.
    static std::optional<nlohmann::json> Parse(const std::string& text, std::string& error);
};

}  // namespace Korvanta
