/*
 * Forwards text and language requests to the engine's localisation with the options the game uses
 * fixed here. LanguagesCount and GetLanguageAt pass the same filter, so indexes from 0 to the
 * count minus 1 are valid as long as the language list does not change between the calls.
 */
#include "korvanta/Helper/LocalizationHelper.h"

#include <map>

#include "engine/Core/Log.h"
#include "engine/Text/Localization.h"

namespace Korvanta::Helper {

std::string LocalizationHelper::GetTranslation(const std::string& key) {
    return Engine::Localization::GetTranslation(key, /*fixForRTL*/ true, /*ignoreRTLNumbers*/ true);
}

std::string LocalizationHelper::GetTranslation(const std::string& key,
                                               const std::vector<std::pair<std::string, std::string>>& stringParameters) {
    std::map<std::string, std::string> parameters;
    for (const auto& [name, value] : stringParameters) parameters[name] = value;
    // Into the text before it is turned for right-to-left display, where a placeholder would no
    // longer read as one.
    return Engine::Localization::GetTranslation(key, /*fixForRTL*/ true, /*ignoreRTLNumbers*/ true, parameters);
}

bool LocalizationHelper::ExistKey(const std::string& key) { return Engine::Localization::TermExists(key); }

int LocalizationHelper::LanguagesCount() { return static_cast<int>(Engine::Localization::GetAllLanguages(true).size()); }

std::string LocalizationHelper::GetLanguageAt(int index) {
    // One fetched list serves both the range check and the read; with three languages, 0 to 2 give
    // a name and -1 or 3 give an empty string.
    const auto languages = Engine::Localization::GetAllLanguages(true);
    if (index < 0 || index >= static_cast<int>(languages.size())) return {};
    return languages[static_cast<size_t>(index)];
}

void LocalizationHelper::ChangeLanguage(const std::string& language) {
    // A refused language is only logged; the caller gets no result back.
    if (!Engine::Localization::SetCurrentLanguage(language)) {
        Engine::Log::Warning("LocalizationHelper: no enabled language \"" + language + "\"; the language stays " +
                             Engine::Localization::CurrentLanguage());
    }
}

}  // namespace Korvanta::Helper
