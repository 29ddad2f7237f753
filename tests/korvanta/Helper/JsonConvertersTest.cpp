/*
 * Exercises the text form of animation keys and curves in both directions. A key becomes 28 bytes
 * in Base64, and a curve becomes an object with its two wrap modes and a list of such key texts.
 * The tests check exact output first, then that reading restores an equal value, and finally that
 * malformed input raises JsonReadError instead of giving a partial result.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/Core/Base64.h"
#include "korvanta/Helper/AnimationCurveJsonConverter.h"
#include "korvanta/Helper/KeyFrameJsonConverter.h"

namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;
using Engine::WeightedMode;
using Engine::WrapMode;
using Korvanta::Helper::AnimationCurveJsonConverter;
using Korvanta::Helper::JsonReadError;
using Korvanta::Helper::KeyFrameJsonConverter;

TEST(KeyFrameJson, WritesFortyCharactersAndReadsBackEveryField) {
    Keyframe key(1.0f, 0.5f, 0.0f, 0.0f, 1.0f / 3.0f, 1.0f / 3.0f);
    const std::string text = KeyFrameJsonConverter::ToText(key);
    // Base64 turns each group of 3 bytes into 4 characters: 28 bytes are nine full groups and one
    // byte over, so 10 groups of 4 make 40, the last ending in two padding signs.
    EXPECT_EQ(text.size(), 40u);
    EXPECT_EQ(text.substr(38), "==");
    EXPECT_EQ(KeyFrameJsonConverter::FromText(text), key);

    // Bytes are little-endian whatever the machine: time 1.0f is 00 00 80 3F.
    std::vector<std::uint8_t> bytes;
    // The time comes first in the layout, so its four bytes are at 0 to 3. The assertion stops the
    // test before an empty vector could be indexed.
    ASSERT_TRUE(Engine::Base64::Decode(text, bytes));
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[2], 0x80);
    EXPECT_EQ(bytes[3], 0x3F);

    Keyframe zero;
    // The weights are cleared by hand so that the whole key is zero bytes, which Base64 writes as
    // 38 times "A" before the padding.
    zero.inWeight = zero.outWeight = 0.0f;
    EXPECT_EQ(KeyFrameJsonConverter::ToText(zero), std::string(38, 'A') + "==");

    // Infinity, a huge value and negative zero have no exact plain JSON number in common use, so
    // they show that the bits themselves are carried over.
    Keyframe odd(-2.5f, 1e30f, std::numeric_limits<float>::infinity(), -0.0f, 0.1f, 0.9f);
    odd.weightedMode = WeightedMode::Both;
    nlohmann::json token = KeyFrameJsonConverter::Write(odd);
    Keyframe back = KeyFrameJsonConverter::Read(token);
    EXPECT_EQ(back, odd);
    // Negative zero equals positive zero in a float comparison, so the equality above would miss a
    // lost sign.
    EXPECT_TRUE(std::signbit(back.outTangent));
}

TEST(KeyFrameJson, AnythingButExactlyTwentyEightCanonicalBytesIsAReadError) {
    const std::string good = KeyFrameJsonConverter::ToText(Keyframe(1, 2));
    Keyframe badMode;
    badMode.weightedMode = static_cast<WeightedMode>(4);
    // The good text has 38 data characters and two padding signs. Index 37 is the last data
    // character, where only the upper two of six bits carry data, so "B" (value 1) sets a leftover
    // bit. Length alone is not enough either: 29 bytes also encode to 40 characters, but with one
    // padding sign.
    const nlohmann::json cases[] = {
        nlohmann::json(12),                                            // not a string
        nlohmann::json(nullptr),
        nlohmann::json(""),                                            // no bytes
        nlohmann::json(Engine::Base64::Encode(std::string(27, 'x').data(), 27)),  // one byte short
        nlohmann::json(Engine::Base64::Encode(std::string(29, 'x').data(), 29)),  // one byte over
        nlohmann::json(good.substr(0, 38)),                            // padding cut off
        nlohmann::json(good + "===="),                                 // trailing text
        nlohmann::json(std::string(good).replace(5, 1, "*")),          // not in the alphabet
        nlohmann::json(std::string(good).replace(37, 1, "B")),         // non-zero leftover bits
        nlohmann::json(" " + good),                                    // whitespace
        nlohmann::json(KeyFrameJsonConverter::ToText(badMode)),        // weighted mode outside 0..3
    };
    for (const nlohmann::json& token : cases) {
        EXPECT_THROW(KeyFrameJsonConverter::Read(token), JsonReadError) << token.dump();
    }
}

TEST(AnimationCurveJson, RoundTripsKeysAndWrapModesInMemberOrder) {
    AnimationCurve empty;
    empty.SetPreWrapMode(WrapMode::Loop);
    empty.SetPostWrapMode(WrapMode::PingPong);
    const nlohmann::ordered_json emptyJson = AnimationCurveJsonConverter::Write(empty);
    // The text pins both the member order and the numbers: "ps" is the post mode, 4 for PingPong,
    // and "pr" the pre mode, 2 for Loop. Different modes make a swap of the two visible.
    EXPECT_EQ(emptyJson.dump(), R"({"ps":4,"pr":2,"k":[]})");
    const AnimationCurve emptyBack = AnimationCurveJsonConverter::Read(emptyJson);
    EXPECT_EQ(emptyBack.Length(), 0);
    EXPECT_EQ(emptyBack.PreWrapMode(), WrapMode::Loop);
    EXPECT_EQ(emptyBack.PostWrapMode(), WrapMode::PingPong);

    AnimationCurve curve({Keyframe(0, 0, 0, 2), Keyframe(0.5f, 1, 2, -1, 0.2f, 0.6f), Keyframe(2, 0)});
    curve.SetPostWrapMode(WrapMode::ClampForever);
    // Through text and a sorted (non-ordered) document, as a remote value arrives.
    const nlohmann::json parsed = nlohmann::json::parse(AnimationCurveJsonConverter::Write(curve).dump());
    const AnimationCurve back = AnimationCurveJsonConverter::Read(parsed);
    EXPECT_EQ(back, curve);
    // Time 0.25 lies between the first two keys, so the result depends on their tangents and
    // weights as well as their values.
    EXPECT_FLOAT_EQ(back.Evaluate(0.25f), curve.Evaluate(0.25f));
}

TEST(AnimationCurveJson, MalformedObjectsAreReadErrors) {
    const char* cases[] = {
        R"([])",
        R"({"pr":1,"k":[]})",
        R"({"ps":1,"pr":"1","k":[]})",
        R"({"ps":3,"pr":1,"k":[]})",  // 3 is no wrap mode
        R"({"ps":1,"pr":1})",
        R"({"ps":1,"pr":1,"k":{}})",
        R"({"ps":1,"pr":1,"k":["AAAA"]})",  // a key of 3 bytes
    };
    // Every text here is valid JSON, so parse succeeds and the error must come from the converter.
    for (const char* text : cases) {
        EXPECT_THROW(AnimationCurveJsonConverter::Read(nlohmann::json::parse(text)), JsonReadError) << text;
    }
}

}  // namespace
