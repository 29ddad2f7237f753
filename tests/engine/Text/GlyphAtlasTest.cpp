/*
 * Checks the glyph atlas from three sides: the strike picked for a size on screen, the pixels
 * stored for one glyph, and the packing of many glyphs into pages. The fixture's font feeds the
 * atlas and also serves as the reference, so stored pixels are compared with a fresh rasterisation
 * of the same character. Glyphs are made on request through Get, which names the page and the UV
 * box to read back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Rendering/AlphaTexture.h"
#include "engine/Text/Font.h"
#include "engine/Text/GlyphAtlas.h"
#include "tests/engine/Text/DefaultFontTest.h"

namespace {

using Engine::Font;
using Engine::GlyphAtlas;

using GlyphAtlasTest = TextTests::DefaultFontTest;

TEST(GlyphAtlasStrikes, TextIsDrawnFromTheStrikeOfItsSizeOnScreen) {
    // 48 reference pixels at 640x360 (a third), 1920x1080 and 4K (twice).
    EXPECT_EQ(GlyphAtlas::StrikeFor(48.0f / 3), 16);
    EXPECT_EQ(GlyphAtlas::StrikeFor(48.0f), 48);
    EXPECT_EQ(GlyphAtlas::StrikeFor(96.0f), 96);
    // Sizes outside the range end at the nearest limit. NaN has no nearest limit, as it compares
    // false with every number, so its result is pinned separately.
    EXPECT_EQ(GlyphAtlas::StrikeFor(2.0f), GlyphAtlas::MinStrike);
    EXPECT_EQ(GlyphAtlas::StrikeFor(900.0f), GlyphAtlas::MaxStrike);
    EXPECT_EQ(GlyphAtlas::StrikeFor(std::nanf("")), GlyphAtlas::MinStrike);
}

TEST_F(GlyphAtlasTest, AGlyphHoldsTheFontsCoverageAtItsPlace) {
    GlyphAtlas atlas(_font);
    for (int strike : {11, 40}) {
        SCOPED_TRACE(strike);
        const GlyphAtlas::Glyph& g = atlas.Get('g', strike);
        const Font::Bitmap bitmap = _font->Rasterise('g', static_cast<float>(strike));
        ASSERT_GE(g.page, 0);
        EXPECT_EQ(g.x0, bitmap.x0);
        EXPECT_EQ(g.x1 - g.x0, bitmap.width);
        // Bitmap rows count downwards from the baseline and glyph boxes upwards, hence the changed
        // sign: a bitmap with y0 = -20 gives a glyph whose y1 is 20.
        EXPECT_EQ(g.y1, -bitmap.y0) << "the top above the baseline";
        EXPECT_LT(g.y0, 0) << "g's tail below the baseline";
        // The page's rows run from the bottom: the bitmap's top row is the glyph's highest.
        const Engine::AlphaTexture& page = *atlas.Page(g.page);
        // UVs are shares of the page, so multiplying by PageSize gives the texel of the glyph's
        // lower-left corner.
        const int px = static_cast<int>(g.uvMin.x * GlyphAtlas::PageSize), py = static_cast<int>(g.uvMin.y * GlyphAtlas::PageSize);
        for (int y = 0; y < bitmap.height; ++y)
            for (int x = 0; x < bitmap.width; ++x)
                ASSERT_EQ(page.GetPixel(px + x, py + bitmap.height - 1 - y), bitmap.coverage[static_cast<size_t>(y) * bitmap.width + x])
                    << x << "," << y;
    }
    EXPECT_EQ(atlas.Get(' ', 40).page, -1) << "a space draws nothing";
}

TEST_F(GlyphAtlasTest, StrikesFillPagesWithoutOverlapAndOpenNewOnes) {
    GlyphAtlas atlas(_font);
    struct Box {
        int page;
        float x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    // Ends as soon as a second page exists, so both a full page and a newly opened one are in the
    // overlap check.
    for (int strike = 60; atlas.PageCount() < 2 && strike <= GlyphAtlas::MaxStrike; strike += 20) {
        for (char32_t cp = 0x21; cp < 0x7F; ++cp) {
            const GlyphAtlas::Glyph& g = atlas.Get(cp, strike);
            if (g.page >= 0) boxes.push_back({g.page, g.uvMin.x, g.uvMin.y, g.uvMax.x, g.uvMax.y});
        }
    }
    ASSERT_GE(atlas.PageCount(), 2) << "large strikes open a second page";
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_LE(boxes[i].x1, 1.0f);
        EXPECT_LE(boxes[i].y1, 1.0f);
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            if (boxes[i].page != boxes[j].page) continue;
            // Touching edges count as apart: a box ending at 0.25 may have a neighbour starting at
            // 0.25.
            const bool apart = boxes[i].x1 <= boxes[j].x0 || boxes[j].x1 <= boxes[i].x0 || boxes[i].y1 <= boxes[j].y0 ||
                               boxes[j].y1 <= boxes[i].y0;
            ASSERT_TRUE(apart) << "glyphs " << i << " and " << j << " share pixels";
        }
    }
}

}  // namespace
