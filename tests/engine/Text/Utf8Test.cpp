/*
 * Checks that UTF-8 decoding copes with valid and broken bytes, and that encoding is its inverse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Text/Utf8.h"

namespace {

using Engine::Utf8;

TEST(Utf8, DecodesValidTextAndReplacesEachBrokenSequenceOnce) {
    const char32_t R = Utf8::Replacement;
    // Here a broken sequence yields one replacement per byte: the cut-off E2 82 gives two.
    // Literals are split after some escapes because a hex escape swallows every hex digit that
    // follows, such as the 'b' after \x80.
    const struct {
        const char* what;
        std::string bytes;
        std::vector<char32_t> codePoints;
    } cases[] = {
        {"ascii", "Go!", {'G', 'o', '!'}},
        {"two, three and four bytes", "\xC3\xB6\xE2\x82\xAC\xF0\x9F\x9A\x97", {0xF6, 0x20AC, 0x1F697}},
        {"stray continuation byte", "a\x80" "b", {'a', R, 'b'}},
        {"overlong slash", "\xC0\xAF" "x", {R, R, 'x'}},
        {"overlong three-byte", "\xE0\x80\xAF", {R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"cut off at the end", "ok\xE2\x82", {'o', 'k', R, R}},
        {"lead byte then ascii", "\xC3" "A", {R, 'A'}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf8::Decode(c.bytes), c.codePoints);
    }
}

TEST(Utf8, AppendWritesWhatDecodeReads) {
    // Includes the edges of the encoded lengths: 0x7FF is the last two-byte value, 0x800 the first
    // of three, 0x10000 the first of four.
    const std::vector<char32_t> points = {'A', 0xE9, 0x7FF, 0x800, 0xFFFD, 0x10000, 0x10FFFF};
    std::string text;
    for (char32_t cp : points) Utf8::Append(text, cp);
    EXPECT_EQ(Utf8::Decode(text), points);
    std::string bad;
    Utf8::Append(bad, 0xD800);
    // A raw surrogate would decode to three replacements, so a single one shows that Append
    // substituted it.
    EXPECT_EQ(Utf8::Decode(bad), std::vector<char32_t>{Utf8::Replacement});
}

}  // namespace
