/*
 * Converts between UTF-8 bytes and code points. Decode repeats Next, which checks a whole sequence
 * before moving past it and otherwise consumes one byte as U+FFFD, while Append does the reverse.
 */
#include "engine/Text/Utf8.h"

namespace Engine {

// Looks at the size of the lead byte only and does not validate it; Next rules out bad leads
// before it asks.
std::size_t Utf8::SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

char32_t Utf8::Next(std::string_view text, std::size_t& offset) {
    if (offset >= text.size()) return 0;
    const auto lead = static_cast<unsigned char>(text[offset]);
    if (lead < 0x80) {
        ++offset;
        return lead;
    }
    // Length 0 marks a byte that cannot start a sequence: a continuation byte, 0xC0 or 0xC1, which
    // could only begin overlong forms, or 0xF8 and above.
    const std::size_t length = lead >= 0xF8 ? 0 : lead >= 0xC2 ? SequenceLength(lead) : 0;
    if (length == 0 || offset + length > text.size()) {
        ++offset;
        return Replacement;
    }
    // The shift leaves the lead's payload bits. For E2 82 AC the mask is 0x0F, and the value grows
    // from 0x2 to 0x82 to 0x20AC.
    char32_t cp = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[offset + i]);
        if ((c & 0xC0) != 0x80) {
            ++offset;
            return Replacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms and surrogates decode to something other than what they claim.
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    // Leads 0xF5 to 0xF7 pass the length test and are caught here by the upper bound.
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++offset;
        return Replacement;
    }
    offset += length;
    return cp;
}

std::vector<char32_t> Utf8::Decode(std::string_view text) {
    std::vector<char32_t> out;
    // A code point takes at least one byte, so the byte count is always enough room.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out.push_back(Next(text, i));
    return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = Replacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace Engine
