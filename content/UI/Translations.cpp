/*
 * Loads the translation table from JSON into the localisation library in two stages. Read checks
 * the file and collects languages and terms into local lists, stopping at the first thing it
 * rejects. Only when it succeeds does Load pass the lists on, languages before terms; otherwise it
 * logs the path followed by Read's message, which is why those messages are worded as the end of a
 * sentence.
 */
#include "content/UI/Translations.h"

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/Log.h"
#include "engine/Storage/Resources.h"
#include "engine/Text/Localization.h"

namespace Content {

namespace {

// One cell of the table: a term with texts in three languages becomes three of these.
struct Term {
    std::string key, language, text;
};

// Reads the whole file before anything goes into the library, so a bad file changes nothing.
bool Read(const std::filesystem::path& file, std::vector<Engine::Localization::Language>& languages, std::vector<Term>& terms,
          std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value, which the next check catches.
    const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        error = "is not a JSON object";
        return false;
    }
    const auto l = data.find("languages");
    const auto t = data.find("terms");
    // The list must hold at least one language, but an empty terms object is accepted. The order
    // of these tests matters: the iterators are compared with end() before they are dereferenced.
    if (l == data.end() || !l->is_array() || l->empty() || t == data.end() || !t->is_object()) {
        error = "needs a non-empty \"languages\" list and a \"terms\" object";
        return false;
    }
    for (const auto& entry : *l) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() || entry["name"].get<std::string>().empty()) {
            error = "has a language without a name";
            return false;
        }
        Engine::Localization::Language language;
        language.name = entry["name"].get<std::string>();
        // The code and the direction are optional: left out, they become an empty string and
        // left-to-right.
        language.code = entry.value("code", std::string());
        language.rightToLeft = entry.value("rightToLeft", false);
        languages.push_back(std::move(language));
    }
    for (const auto& [key, texts] : t->items()) {
        if (!texts.is_object()) {
            error = "term \"" + key + "\" is not an object of texts by language";
            return false;
        }
        for (const auto& [language, text] : texts.items()) {
            if (!text.is_string()) {
                error = "term \"" + key + "\" has a text for " + language + " that is not a string";
                return false;
            }
            terms.push_back({key, language, text.get<std::string>()});
        }
    }
    return true;
}

}  // namespace

std::filesystem::path Translations::File() { return Engine::Resources::ContentRoot() / "data" / "Localization.json"; }

bool Translations::Load() { return Load(File()); }

bool Translations::Load(const std::filesystem::path& file) {
    std::vector<Engine::Localization::Language> languages;
    std::vector<Term> terms;
    std::string error;
    if (!Read(file, languages, terms, error)) {
        Engine::Log::Error("Translations: " + file.string() + " " + error);
        return false;
    }
    // The languages go in as the file lists them, so reordering the file reorders them in the
    // library.
    for (auto& language : languages) Engine::Localization::AddLanguage(std::move(language));
    for (auto& term : terms) Engine::Localization::SetTerm(term.key, term.language, std::move(term.text));
    return true;
}

}  // namespace Content
