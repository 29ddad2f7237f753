#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The localisation library: languages (in a fixed order, each enabled or not, right-to-left or
// not), terms with one text per language, and the current language. Texts may hold named
// parameters written "{[NAME]}". State is per process and cleared by
// the engine reset. Main thread only.
class Localization {
public:
    struct Language {
        std::string name;        // e.g. "English"; what GetAllLanguages answers and SetCurrentLanguage takes
        std::string code;        // e.g. "en"
        bool rightToLeft = false;
        bool enabled = true;
    };

    // Adding a language of a name already known replaces its settings and keeps its place.
    static void AddLanguage(Language language);
    static std::vector<std::string> GetAllLanguages(bool onlyEnabled = true);

    // The language translations come from: the one set last, or the first enabled one.
    static std::string CurrentLanguage();
    // False (and nothing changes) for a language that is not known and enabled.
    static bool SetCurrentLanguage(const std::string& name);

    static void SetTerm(const std::string& key, const std::string& language, std::string text);
    static bool TermExists(const std::string& key);

    // The key's text in the current language ("" when it has none), with `parameters` applied.
    // For a right-to-left language and fixForRTL, the text is then turned into display order (code
    // points reversed); with ignoreRTLNumbers, runs of digits keep their reading order. Parameters go
    // in first, so a placeholder is still found in a right-to-left text.
    static std::string GetTranslation(const std::string& key, bool fixForRTL = true, bool ignoreRTLNumbers = true,
                                      const std::map<std::string, std::string>& parameters = {});

    // Replaces every "{[NAME]}" whose NAME is in `parameters`; others stay as written.
    static std::string ApplyParameters(std::string_view text, const std::map<std::string, std::string>& parameters);

    // Display order of a right-to-left text.
    static std::string FixRTL(std::string_view text, bool ignoreNumbers);

    static void Clear();
};

}  // namespace Engine
