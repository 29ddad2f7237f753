#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Korvanta::Helper {

// The game's way into the localisation library.
class LocalizationHelper {
public:
    LocalizationHelper() = delete;

    // The key's text in the current language, in display order for right-to-left languages (digits
    // kept in reading order), with no line-length limit and no parameters applied.
    static std::string GetTranslation(const std::string& key);
    // The same text with its named parameters ("{[NAME]}") replaced from (name, value) pairs; a name given
    // twice takes the later value. The values are used as given, not translated.
    static std::string GetTranslation(const std::string& key, const std::vector<std::pair<std::string, std::string>>& stringParameters);

    static bool ExistKey(const std::string& key);
    static int LanguagesCount();                       // enabled languages
    static std::string GetLanguageAt(int index);       // "" for an index out of range
    static void ChangeLanguage(const std::string& language);
};

}  // namespace Korvanta::Helper
