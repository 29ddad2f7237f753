/*
 * Converts between JSON values and text, and cuts a top-level object into its members as raw text,
 * which keeps the order that a parsed `nlohmann::json`, sorted by name, would lose. The cutting
 * rests on small scanners that look only at quotes, brackets, separators and white space. They do
 * not validate, so CompactMembers expects a text that Parse would accept.
 */
#include "korvanta/SaveSystem/SaveText.h"

namespace Korvanta {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t SkipSpace(const std::string& text, std::size_t i) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    return i;
}

// `i` on an opening quote; the index just past the closing quote.
std::size_t StringEnd(const std::string& text, std::size_t i) {
    for (++i; i < text.size(); ++i) {
        // The character after a backslash is skipped, so an escaped quote does not end the string:
        // `"a\"b"` starting at 0 gives 6, not 4.
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i + 1;
        }
    }
    // A string without a closing quote ends with the text, so the result stays within the size
    // even after a final backslash.
    return text.size();
}

// `i` on the first character of a value; the index just past it.
std::size_t ValueEnd(const std::string& text, std::size_t i) {
    if (i >= text.size()) return i;
    if (text[i] == '"') return StringEnd(text, i);
    if (text[i] != '{' && text[i] != '[') {
        while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' && !IsSpace(text[i])) ++i;
        return i;
    }
    // Both kinds of bracket share one count, and strings are jumped over whole so that brackets
    // inside them do not count: `{"a":[1,"]"]}` goes 1, 2, 1, 0 and gives 13.
    int depth = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            i = StringEnd(text, i);
            continue;
        }
        if (c == '{' || c == '[') ++depth;
        if ((c == '}' || c == ']') && --depth == 0) return i + 1;
        ++i;
    }
    return i;
}

// The span without the white space between its tokens; strings are copied as they are.
std::string Compact(const std::string& text, std::size_t begin, std::size_t end) {
    std::string out;
    out.reserve(end - begin);
    for (std::size_t i = begin; i < end;) {
        if (text[i] == '"') {
            // StringEnd may look beyond `end`, so the span must not stop inside a string.
            const std::size_t stop = StringEnd(text, i);
            out.append(text, i, stop - i);
            i = stop;
        } else {
            if (!IsSpace(text[i])) out.push_back(text[i]);
            ++i;
        }
    }
    return out;
}

// A byte-order mark the parser accepts in front of the text.
std::size_t TextStart(const std::string& text) {
    return text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
}

}  // namespace

std::string SaveText::Dump(const SaveJson& value) {
    // Here -1 keeps the output on one line, false leaves non-ASCII characters unescaped, and
    // `replace` puts U+FFFD in place of invalid UTF-8, where the default handler would throw.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<nlohmann::json> SaveText::Parse(const std::string& text, std::string& error) {
    if (!WithinDepth(text)) {
        error = "nested deeper than " + std::to_string(MaxDepth) + " levels";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = std::string("not valid JSON (") + e.what() + ")";
        return std::nullopt;
    }
}

bool SaveText::WithinDepth(const std::string& text, int maxDepth) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // One less than the end, because the loop's own step then lands just past the closing
            // quote.
            i = StringEnd(text, i) - 1;
        } else if (c == '{' || c == '[') {
            if (++depth > maxDepth) return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

std::vector<std::pair<std::string, std::string>> SaveText::CompactMembers(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> members;
    std::size_t i = SkipSpace(text, TextStart(text));
    if (i >= text.size() || text[i] != '{') return members;
    i = SkipSpace(text, i + 1);
    while (i < text.size() && text[i] == '"') {
        const std::size_t nameEnd = StringEnd(text, i);
        std::string name = nlohmann::json::parse(text.begin() + static_cast<std::ptrdiff_t>(i),
                                                 text.begin() + static_cast<std::ptrdiff_t>(nameEnd))
                               .get<std::string>();
        i = SkipSpace(text, nameEnd);
        if (i >= text.size() || text[i] != ':') break;
        const std::size_t valueBegin = SkipSpace(text, i + 1);
        const std::size_t valueEnd = ValueEnd(text, valueBegin);
        members.emplace_back(std::move(name), Compact(text, valueBegin, valueEnd));
        i = SkipSpace(text, valueEnd);
        if (i >= text.size() || text[i] != ',') break;
        i = SkipSpace(text, i + 1);
    }
    return members;
}

}  // namespace Korvanta
