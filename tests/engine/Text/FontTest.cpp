/*
 * Compares the engine's font metrics and line widths with the same file read through stb_truetype,
 * then checks what happens when no font can be loaded. FontTest pairs the engine's font with a
 * Reference and is skipped where the default font is not installed. The FontFile test uses no
 * fixture, so it runs on any machine.
 */
#include <gtest/gtest.h>

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Text/Font.h"
#include "engine/Text/TextLayout.h"
#include "engine/Text/Utf8.h"
#include "tests/Support/TempDirectory.h"
#include "tests/engine/Text/DefaultFontTest.h"

namespace {

using Engine::Font;
using Engine::TextLayout;

// The font file read by stb_truetype directly, as a second opinion on the engine's metrics.
struct Reference {
    // stbtt_fontinfo points into these bytes and does not copy them, so they must stay unchanged
    // as long as info is used.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    // Stays 0 when the file is missing or is no font.
    float emScale = 0;

    Reference() {
        std::ifstream in(Font::DefaultPath, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // The size is checked first because stbtt_InitFont reads the data without knowing its
        // length. The scale is one over the units per em, for example 1/2048.
        if (!bytes.empty() && stbtt_InitFont(&info, bytes.data(), 0)) emScale = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    }
    // Adds in font units and scales once at the end. It handles a single line only, as a line
    // break would be measured like a character.
    float Width(const std::string& text, float size) const {
        const std::vector<char32_t> cps = Engine::Utf8::Decode(text);
        float units = 0;
        for (size_t i = 0; i < cps.size(); ++i) {
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&info, static_cast<int>(cps[i]), &advance, &bearing);
            units += static_cast<float>(advance);
            if (i + 1 < cps.size()) units += static_cast<float>(stbtt_GetCodepointKernAdvance(&info, static_cast<int>(cps[i]), static_cast<int>(cps[i + 1])));
        }
        return units * emScale * size;
    }
};

class FontTest : public TextTests::DefaultFontTest {
protected:
    Reference _reference;
};

TEST_F(FontTest, WidthIsTheSumOfAdvancesAndKerning) {
    // With a scale of 0 every reference width would be 0 and the comparisons would mean nothing.
    ASSERT_GT(_reference.emScale, 0);
    // Pairs the font kerns, accents, and a line the HUD shows.
    for (const std::string text : {"AVATAR", "To Yo", "WAVE", "Größe ÑANDÚ", "Race 3, Canyon", "2/3", ""}) {
        SCOPED_TRACE(text);
        // The tolerance is a thousandth of the size: 0.013 at 13 and 0.048 at 48.
        for (float size : {13.0f, 48.0f}) EXPECT_NEAR(TextLayout::MeasureWidth(*_font, text, size), _reference.Width(text, size), 1e-3f * size);
    }
    EXPECT_LT(_font->Kerning('A', 'V'), 0) << "A and V pull together";
    // The widest line of several counts.
    EXPECT_NEAR(TextLayout::MeasureWidth(*_font, "ab\nWAVE WAVE\nc", 20), _reference.Width("WAVE WAVE", 20), 1e-3f);
}

TEST_F(FontTest, MetricsAreThoseOfTheFile) {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&_reference.info, &ascent, &descent, &gap);
    EXPECT_FLOAT_EQ(_font->Ascent(), ascent * _reference.emScale);
    EXPECT_FLOAT_EQ(_font->Descent(), descent * _reference.emScale);
    EXPECT_TRUE(_font->HasGlyph(0x20AC));
    EXPECT_FALSE(_font->HasGlyph(0x1F697)) << "no emoji in DejaVu Sans";
    // A glyph it lacks still advances, as its missing-glyph box.
    EXPECT_GT(_font->Advance(0x1F697), 0.2f);
}

TEST(FontFile, AMissingOrBrokenFileIsOneErrorAndTheStandInLaysOut) {
    std::string error;
    EXPECT_EQ(Font::Load("/nonexistent/DejaVuSans.ttf", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/DejaVuSans.ttf"), std::string::npos) << error;
    error.clear();
    StorageTests::TempDirectory dir;
    std::ofstream(dir.Path() / "junk.ttf") << "not a font";
    EXPECT_EQ(Font::Load(dir.Path() / "junk.ttf", error), nullptr);
    EXPECT_NE(error.find("no TrueType font"), std::string::npos) << error;

    const auto boxes = Font::Boxes();
    EXPECT_TRUE(boxes->IsStandIn());
    // Three characters at size 10 make 18, so each box advances 0.6 of the size.
    EXPECT_FLOAT_EQ(TextLayout::MeasureWidth(*boxes, "abc", 10), 18.0f);
    const Font::Bitmap box = boxes->Rasterise('x', 20);
    // A narrower box would have no inside to test.
    ASSERT_GT(box.width, 2);
    EXPECT_EQ(box.coverage.front(), 255) << "an outlined box";
    EXPECT_EQ(box.coverage[static_cast<size_t>(box.height / 2) * box.width + box.width / 2], 0);
    EXPECT_EQ(boxes->Rasterise(' ', 20).width, 0);
}

}  // namespace
