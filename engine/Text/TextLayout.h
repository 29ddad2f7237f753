#pragma once

#include <string_view>
#include <vector>

#include "engine/Core/Rect.h"
#include "engine/Core/Vector2.h"
#include "engine/Text/TextAnchor.h"

namespace Engine {

class Font;

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// How a text is set. Sizes are in the units of the rectangle it is laid into (reference pixels on
// a screen canvas).
struct TextSettings {
    float fontSize = 32.0f;  // units per em
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;  // Wrap: lines break to the width
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;    // Truncate: lines below the rect are dropped
    float lineSpacing = 1.0f;  // multiple of the font's line height
};

// Lines and glyph pens of a text laid into a rectangle (+y up). Lines break at line feeds, and
// with wrapping at the last space that keeps the line within the width (inside a word that is
// wider than the whole line); the spaces at a wrap are dropped.
class TextLayout {
public:
    struct Glyph {
        char32_t codePoint = 0;
        Vector2 pen;  // on the baseline, where the glyph's advance starts
    };
    struct Line {
        int firstGlyph = 0, glyphCount = 0;
        float width = 0;     // advances and kerning of its glyphs, trailing spaces at a wrap excluded
        float baseline = 0;  // y of the baseline
    };

    // Width of the text set on one line per line feed: its widest line's advances plus kerning.
    static float MeasureWidth(const Font& font, std::string_view utf8, float fontSize);
    // The width it takes unwrapped, and the height it takes wrapped at `wrapWidth` (unwrapped when
    // the settings do not wrap or the width is not positive). An empty text is one line high.
    static Vector2 PreferredSize(const Font& font, std::string_view utf8, const TextSettings& settings, float wrapWidth);
    // Height of `lineCount` lines from the first ascent to the last descent.
    static float BlockHeight(const Font& font, const TextSettings& settings, int lineCount);

    // Lays the text into `rect`; the result is reused between calls to spare allocations.
    void Layout(const Font& font, std::string_view utf8, const TextSettings& settings, const Rect& rect);

    const std::vector<Glyph>& Glyphs() const { return _glyphs; }
    const std::vector<Line>& Lines() const { return _lines; }
    bool Truncated() const { return _truncated; }  // lines were dropped below the rect
    float Width() const;                           // widest line

private:
    struct Span {
        int begin, end;  // code points [begin, end)
        float width;
    };
    void BreakLines(const Font& font, const TextSettings& settings, float width);

    std::vector<char32_t> _codePoints;
    std::vector<Span> _spans;
    std::vector<Glyph> _glyphs;
    std::vector<Line> _lines;
    bool _truncated = false;
};

}  // namespace Engine
