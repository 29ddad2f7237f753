/*
 * Keeps languages, terms and the chosen language in one function-local state that S() creates on
 * first use, and answers lookups from it. GetTranslation settles the language through
 * CurrentLanguage, finds the text, fills in parameters and, for a right-to-left language, reorders
 * the result with FixRTL. ApplyParameters and FixRTL work on their arguments alone and touch no
 * shared state.
 */
#include "engine/Text/Localization.h"

#include <algorithm>

#include "engine/Runtime/EngineReset.h"
#include "engine/Text/Utf8.h"

namespace Engine {

namespace {

struct State {
    std::vector<Localization::Language> languages;
    std::map<std::string, std::map<std::string, std::string>> terms;  // key -> language -> text
    std::string current;
};

State& S() {
    static State state;
    // The static initialiser registers the reset hook once, on the first call of S(). Clear
    // replaces the contents but not this static, so the hook stays registered.
    static const int hook = RegisterResetHook([] { Localization::Clear(); });
    (void)hook;
    return state;
}

// The pointer goes into the languages vector, so it must not be kept across AddLanguage or Clear.
const Localization::Language* FindLanguage(const std::string& name) {
    for (const auto& l : S().languages)
        if (l.name == name) return &l;
    return nullptr;
}

bool IsDigit(std::string_view unit) { return unit.size() == 1 && unit[0] >= '0' && unit[0] <= '9'; }

}  // namespace

void Localization::AddLanguage(Language language) {
    auto& langs = S().languages;
    for (auto& l : langs) {
        if (l.name == language.name) {
            l = std::move(language);
            return;
        }
    }
    langs.push_back(std::move(language));
}

std::vector<std::string> Localization::GetAllLanguages(bool onlyEnabled) {
    std::vector<std::string> out;
    for (const auto& l : S().languages)
        if (!onlyEnabled || l.enabled) out.push_back(l.name);
    return out;
}

// The stored name is checked on each read, not when a language changes. If the chosen language is
// disabled by a later AddLanguage, the first enabled one stands in, and the choice takes effect
// again once it is re-enabled.
std::string Localization::CurrentLanguage() {
    auto& s = S();
    if (const Language* l = FindLanguage(s.current); l && l->enabled) return l->name;
    for (const auto& l : s.languages)
        if (l.enabled) return l.name;
    return {};
}

bool Localization::SetCurrentLanguage(const std::string& name) {
    const Language* l = FindLanguage(name);
    if (!l || !l->enabled) return false;
    S().current = name;
    return true;
}

void Localization::SetTerm(const std::string& key, const std::string& language, std::string text) {
    S().terms[key][language] = std::move(text);
}

// True when the key has a text in some language, so GetTranslation can still answer "" for it.
bool Localization::TermExists(const std::string& key) { return S().terms.count(key) != 0; }

std::string Localization::GetTranslation(const std::string& key, bool fixForRTL, bool ignoreRTLNumbers,
                                         const std::map<std::string, std::string>& parameters) {
    auto& s = S();
    const std::string language = CurrentLanguage();
    auto term = s.terms.find(key);
    if (term == s.terms.end()) return {};
    auto text = term->second.find(language);
    if (text == term->second.end()) return {};
    std::string result = parameters.empty() ? text->second : ApplyParameters(text->second, parameters);
    const Language* l = FindLanguage(language);
    if (fixForRTL && l && l->rightToLeft) result = FixRTL(result, ignoreRTLNumbers);
    return result;
}

// For "Hi {[NAME]}!" with NAME = "Bo", open is 3 and close is 9, so the name is the 4 characters
// from 5 and the walk resumes at 11, giving "Hi Bo!". Inserted values are not scanned again, and
// an opening without a closing mark is copied with the tail.
std::string Localization::ApplyParameters(std::string_view text, const std::map<std::string, std::string>& parameters) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find("{[", i);
        if (open == std::string_view::npos) break;
        const size_t close = text.find("]}", open + 2);
        if (close == std::string_view::npos) break;
        out.append(text.substr(i, open - i));
        const std::string name(text.substr(open + 2, close - open - 2));
        if (auto it = parameters.find(name); it != parameters.end()) {
            out.append(it->second);
        } else {
            out.append(text.substr(open, close + 2 - open));
        }
        i = close + 2;
    }
    out.append(text.substr(std::min(i, text.size())));
    return out;
}

std::string Localization::FixRTL(std::string_view text, bool ignoreNumbers) {
    // Split into code points, reverse them, then put digit runs back in reading order.
    std::vector<std::string_view> units;
    for (size_t i = 0; i < text.size();) {
        // The minimum keeps a sequence cut off by the end of the text from reaching past it.
        const size_t n = std::min(Utf8::SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        units.push_back(text.substr(i, n));
        i += n;
    }
    std::reverse(units.begin(), units.end());
    if (ignoreNumbers) {
        for (size_t i = 0; i < units.size();) {
            if (!IsDigit(units[i])) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < units.size() && IsDigit(units[j])) ++j;
            // "ab12" is "21ba" after the full reversal; turning the run [0, 2) back gives "12ba".
            std::reverse(units.begin() + static_cast<std::ptrdiff_t>(i), units.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
    std::string out;
    out.reserve(text.size());
    for (auto u : units) out.append(u);
    return out;
}

void Localization::Clear() {
    State& s = S();
    s = State{};
}

}  // namespace Engine
