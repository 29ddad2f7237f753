#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "korvanta/SaveSystem/SaveContract.h"

namespace Korvanta {

// The text form of saved data: compact JSON (no spaces, no line breaks).
class SaveText {
public:
    // Saved data nests four levels at most (combined form, database, item list, item). Text nested
    // much deeper is not ours, and the recursive parts of reading and writing JSON must never see it.
    static constexpr int MaxDepth = 64;

    // Text that is not valid UTF-8 is written with replacement characters rather than failing a save.
    static std::string Dump(const SaveJson& value);
    // The parsed value, or nullopt with the reason in `error`: not valid JSON, or nested too deep
    // (found by a linear scan before anything is parsed).
    static std::optional<nlohmann::json> Parse(const std::string& text, std::string& error);

    // Whether no array or object of the text lies deeper than `maxDepth` levels.
    static bool WithinDepth(const std::string& text, int maxDepth = MaxDepth);

    // The members of a JSON object text, in text order: each name with its value as compact text,
    // the value's own member order kept. Linear in the text. Only for text that Parse accepted.
    static std::vector<std::pair<std::string, std::string>> CompactMembers(const std::string& text);
};

}  // namespace Korvanta
