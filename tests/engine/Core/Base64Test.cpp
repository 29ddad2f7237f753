#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Core/Base64.h"
#include "engine/Core/RandomStream.h"

namespace {

using Engine::Base64;

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64, EncodesStandardVectorsAndDecodesThemBack) {
    struct Case { std::vector<std::uint8_t> bytes; const char* text; };
    const Case cases[] = {
        {Bytes(""), ""},           {Bytes("f"), "Zg=="},          {Bytes("fo"), "Zm8="},
        {Bytes("foo"), "Zm9v"},    {Bytes("foob"), "Zm9vYg=="},   {Bytes("fooba"), "Zm9vYmE="},
        {Bytes("foobar"), "Zm9vYmFy"},
        {{0xFB, 0xFF}, "+/8="},    {{0x00, 0x00, 0x00}, "AAAA"},  {{0xFF, 0xFF, 0xFF}, "////"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.text);
        std::vector<std::uint8_t> out{42};
        std::string error;
        EXPECT_TRUE(Base64::Decode(c.text, out, &error)) << c.text << ": " << error;
        EXPECT_EQ(out, c.bytes) << c.text;
        EXPECT_EQ(Base64::DecodedSize(c.text), c.bytes.size());
    }
}

TEST(Base64, RejectsEverythingThatIsNotCanonical) {
    const std::string cases[] = {
        "Zg=",          // missing padding
        "Zg",           // no padding at all
        "Zm9vY",        // length not a multiple of 4
        "Zh==",         // stray bits under "==" (canonical is "Zg==")
        "Zm9=",         // stray bits under "=" (canonical is "Zm8=")
        "Zg==Zg==",     // padding in the middle
        "Z===",         // too much padding
        "====",
        "Zm9vYg===",
        "Zm-v",         // URL-safe alphabet
        "Zm_v",
        "Zm9v\n",       // whitespace of any kind
        " Zm9",
        "Zm 9",
        std::string("Zm\0v", 4),  // an embedded NUL
        "Zm9\xC3",      // non-ASCII
    };
    for (const std::string& text : cases) {
        std::vector<std::uint8_t> out{1, 2, 3};
        std::string error;
        EXPECT_FALSE(Base64::Decode(text, out, &error)) << "accepted \"" << text << "\"";
        EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 2, 3})) << "output changed for \"" << text << "\"";
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(Base64, AcceptsATextExactlyWhenItIsTheEncodingOfItsBytes) {
    // Random texts over the alphabet and "=": whatever Decode accepts must re-encode to the same
    // text, and every canonical text must be accepted.
    const char chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/====";
    Engine::RandomStream rng(7);
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text(static_cast<size_t>(rng.Range(1, 4) * 4), 'A');
        for (char& ch : text) ch = chars[rng.Range(0, static_cast<int>(sizeof(chars) - 1))];
        std::vector<std::uint8_t> out;
        if (Base64::Decode(text, out)) {
            ++accepted;
            ASSERT_EQ(Base64::Encode(out), text);
        }
        std::vector<std::uint8_t> bytes(static_cast<size_t>(rng.Range(0, 20)));
        for (auto& b : bytes) b = static_cast<std::uint8_t>(rng.NextUInt());
        std::string canonical = Base64::Encode(bytes);
        ASSERT_TRUE(Base64::Decode(canonical, out)) << canonical;
        ASSERT_EQ(out, bytes);
    }
    EXPECT_GT(accepted, 100);  // the generator did produce valid texts too
}

TEST(Base64, DecodeExactlyFillsTheBufferOnlyForTheRightLength) {
    // A key frame is 28 bytes: 40 characters, the last two padding; all zeros is 38 "A"s.
    std::array<std::uint8_t, 28> zeros{};
    std::string text = Base64::Encode(zeros.data(), zeros.size());
    EXPECT_EQ(text, std::string(38, 'A') + "==");
    EXPECT_EQ(Base64::EncodedSize(28), 40u);

    std::array<std::uint8_t, 32> buffer;
    buffer.fill(0xCD);
    std::span<std::uint8_t> first28(buffer.data(), 28);
    EXPECT_TRUE(Base64::DecodeExactly(text, first28));
    for (size_t i = 0; i < 28; ++i) EXPECT_EQ(buffer[i], 0);
    for (size_t i = 28; i < 32; ++i) EXPECT_EQ(buffer[i], 0xCD);  // nothing written past the span

    // Too long, too short, or damaged: nothing is written at all.
    std::array<std::uint8_t, 29> longer{};
    const std::string bad[] = {Base64::Encode(longer.data(), longer.size()), Base64::Encode(zeros.data(), 27),
                               std::string(38, 'A') + "A=", std::string(40, 'A'), ""};
    for (const std::string& t : bad) {
        buffer.fill(0xCD);
        std::string error;
        EXPECT_FALSE(Base64::DecodeExactly(t, first28, &error)) << t;
        EXPECT_FALSE(error.empty());
        for (std::uint8_t b : buffer) ASSERT_EQ(b, 0xCD) << t;
    }
}

}  // namespace
