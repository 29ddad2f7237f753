/*
 * Checks how text is broken into lines, cut to a rectangle and aligned inside it. Expected widths
 * and heights come from the layout's own measuring functions and the font's metrics rather than
 * from fixed numbers, so the tests hold for whatever font the fixture loads. One layout object is
 * used again within a test, and each call to Layout replaces the lines and glyphs read before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Text/Font.h"
#include "engine/Text/TextLayout.h"
#include "engine/Text/Utf8.h"
#include "tests/engine/Text/DefaultFontTest.h"

namespace {

using Engine::Font;
using Engine::Rect;
using Engine::TextAnchor;
using Engine::TextLayout;
using Engine::TextSettings;

class TextLayoutTest : public TextTests::DefaultFontTest {
protected:
    // The text of each laid-out line.
    std::vector<std::string> Lines() const {
        // A line stores no text, just a range in the glyph array shared by the whole layout.
        // Encoding that range back to UTF-8 shows what was really kept, so a space dropped at a
        // wrap is missing here too.
        std::vector<std::string> out;
        for (const auto& line : _layout.Lines()) {
            std::string s;
            for (int i = 0; i < line.glyphCount; ++i) Engine::Utf8::Append(s, _layout.Glyphs()[static_cast<size_t>(line.firstGlyph + i)].codePoint);
            out.push_back(s);
        }
        return out;
    }
    float Width(const std::string& s, float size) const { return TextLayout::MeasureWidth(*_font, s, size); }

    TextLayout _layout;
};

TEST_F(TextLayoutTest, WrapsAtTheLastSpaceThatFitsAndInsideOverlongWords) {
    TextSettings settings;
    settings.fontSize = 40;
    const std::string text = "Complete five races to open Master mode";
    // A width that holds "Complete five" but not "Complete five races".
    const float width = (Width("Complete five", 40) + Width("Complete five races", 40)) * 0.5f;
    // The width lies halfway between the two measured texts, which keeps the expected break clear
    // of rounding. The height of 1000 leaves room for the wrapped lines, so none is cut off.
    _layout.Layout(*_font, text, settings, Rect(0, 0, width, 1000));
    const std::vector<std::string> lines = Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Complete five");
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_LE(_layout.Lines()[i].width, width + 1e-3f);
        EXPECT_NEAR(_layout.Lines()[i].width, Width(lines[i], 40), 1e-3f) << "a line measures as its own text";
        EXPECT_NE(lines[i].front(), ' ');
        EXPECT_NE(lines[i].back(), ' ');
        // Greedy: the next line's first word would not have fitted on this one.
        if (i + 1 < lines.size()) {
            // When the next line is a single word, find returns npos and substr takes the whole
            // line, so the last line needs no special case.
            EXPECT_GT(Width(lines[i] + " " + lines[i + 1].substr(0, lines[i + 1].find(' ')), 40), width);
        }
        // Putting one space back at each wrap must give the input again; a lost or doubled
        // character anywhere would show.
        joined += (i ? " " : "") + lines[i];
    }
    EXPECT_EQ(joined, text) << "only the spaces at the wraps are dropped";

    // One word wider than the line breaks where it overflows; a line feed always breaks.
    _layout.Layout(*_font, "Supercalifragilistic\nok", settings, Rect(0, 0, Width("Supercal", 40) + 1, 1000));
    const std::vector<std::string> broken = Lines();
    // The long word needs at least two lines and the line feed starts another, so three is the
    // least possible. How the rest of the word breaks depends on the font.
    ASSERT_GE(broken.size(), 3u);
    EXPECT_EQ(broken[0], "Supercal");
    EXPECT_EQ(broken.back(), "ok");

    // Without wrapping only line feeds break, whatever the width.
    settings.horizontalOverflow = Engine::HorizontalWrapMode::Overflow;
    _layout.Layout(*_font, text, settings, Rect(0, 0, 10, 1000));
    EXPECT_EQ(Lines(), std::vector<std::string>{text});
}

TEST_F(TextLayoutTest, LinesBelowTheRectangleAreDroppedUnlessItOverflows) {
    TextSettings settings;
    settings.fontSize = 30;
    const float twoLines = TextLayout::BlockHeight(*_font, settings, 2);
    // The rectangle is exactly two lines high: a line that just reaches the lower edge must still
    // be kept, and the third must go.
    _layout.Layout(*_font, "one\ntwo\nthree", settings, Rect(0, 0, 500, twoLines));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(_layout.Truncated());
    settings.verticalOverflow = Engine::VerticalWrapMode::Overflow;
    _layout.Layout(*_font, "one\ntwo\nthree", settings, Rect(0, 0, 500, twoLines));
    EXPECT_EQ(Lines().size(), 3u);
    EXPECT_FALSE(_layout.Truncated());
    // The settings still carry the vertical overflow from above, and the preferred height counts
    // the three lines whatever rectangle was laid out before.
    EXPECT_NEAR(TextLayout::PreferredSize(*_font, "one\ntwo\nthree", settings, 500).y, TextLayout::BlockHeight(*_font, settings, 3), 1e-4f);
    EXPECT_GT(TextLayout::PreferredSize(*_font, "", settings, 500).y, 0) << "an empty label keeps one line's height";
}

TEST_F(TextLayoutTest, AlignmentPlacesEachLineAndTheBlockInTheRectangle) {
    TextSettings settings;
    settings.fontSize = 50;
    // Y runs upwards, so this rectangle spans x 100 to 700 and y 200 to 500.
    const Rect rect(100, 200, 600, 300);
    const float w = Width("10", 50);
    const float block = TextLayout::BlockHeight(*_font, settings, 1);
    const float ascent = _font->Ascent() * 50;
    // Each expected baseline is the block's top less the ascent. With a block 60 high, the centred
    // case has its top at 200 + (300 + 60) / 2 = 380, which is 30 above the rectangle's middle at
    // 350.
    const struct {
        TextAnchor anchor;
        float x, baseline;
    } cases[] = {
        {TextAnchor::UpperLeft, 100, 500 - ascent},
        {TextAnchor::MiddleCenter, 100 + (600 - w) / 2, 200 + (300 + block) / 2 - ascent},
        {TextAnchor::LowerRight, 700 - w, 200 + block - ascent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        settings.alignment = c.anchor;
        _layout.Layout(*_font, "10", settings, rect);
        ASSERT_EQ(_layout.Glyphs().size(), 2u);
        EXPECT_NEAR(_layout.Glyphs()[0].pen.x, c.x, 1e-3f);
        EXPECT_NEAR(_layout.Lines()[0].baseline, c.baseline, 1e-3f);
        // Pens advance by the glyph's advance plus kerning.
        EXPECT_NEAR(_layout.Glyphs()[1].pen.x - _layout.Glyphs()[0].pen.x, (_font->Advance('1') + _font->Kerning('1', '0')) * 50, 1e-3f);
    }
}

}  // namespace
