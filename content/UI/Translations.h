#pragma once

#include <filesystem>

namespace Content {

// The game's translation table, content/data/Localization.json: its languages in order and, per
// term, a text for each language ("{[X]}" marks a named parameter).
class Translations {
public:
    static std::filesystem::path File();
    // Puts the table into the localisation library. A file it cannot use loads nothing, with one
    // error line naming the file and what is wrong.
    static bool Load();
    static bool Load(const std::filesystem::path& file);
};

}  // namespace Content
