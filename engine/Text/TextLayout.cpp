/*
 * Turns UTF-8 text into positioned glyphs in three steps: decode to code points, split them into
 * spans with BreakLines, then place the spans that fit the rectangle. Layout and PreferredSize
 * both take heights from BlockHeight, and PreferredSize runs Layout itself, so a measured size
 * follows the same line breaks as the final text. Each Layout call refills the member buffers,
 * which replaces the earlier glyphs and lines.
 */
#include "engine/Text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/Text/Font.h"
#include "engine/Text/Utf8.h"

namespace Engine {

namespace {

bool IsSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// Pen advance of cp after `previous` (0 at a line's start), units.
float Step(const Font& font, char32_t previous, char32_t cp, float size) {
    const float kern = previous ? font.Kerning(previous, cp) : 0.0f;
    return (font.Advance(cp) + kern) * size;
}

// Keeps a NaN or infinite setting from spreading into every position computed from it.
float Usable(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

float TextLayout::MeasureWidth(const Font& font, std::string_view utf8, float fontSize) {
    float widest = 0, x = 0;
    char32_t previous = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = Utf8::Next(utf8, i);
        if (cp == '\n') {
            widest = std::max(widest, x);
            x = 0;
            previous = 0;
            continue;
        }
        // Skipped without touching `previous`, so kerning joins the neighbours of a carriage
        // return just as in Layout, which removes it before breaking lines.
        if (cp == '\r') continue;
        x += Step(font, previous, cp, fontSize);
        previous = cp;
    }
    return std::max(widest, x);
}

// The first line takes ascent minus descent and each further line adds one pitch, so 3 lines take
// one such extent plus 2 pitches. Line spacing therefore has no effect on a single line.
float TextLayout::BlockHeight(const Font& font, const TextSettings& settings, int lineCount) {
    if (lineCount <= 0) return 0.0f;
    const float size = Usable(settings.fontSize, 0.0f);
    const float pitch = font.LineHeight() * size * Usable(settings.lineSpacing, 1.0f);
    return (font.Ascent() - font.Descent()) * size + static_cast<float>(lineCount - 1) * pitch;
}

Vector2 TextLayout::PreferredSize(const Font& font, std::string_view utf8, const TextSettings& settings, float wrapWidth) {
    // One scratch layout per thread keeps its buffers, so repeated measuring seldom allocates.
    thread_local TextLayout scratch;
    const bool wraps = settings.horizontalOverflow == HorizontalWrapMode::Wrap && wrapWidth > 0;
    TextSettings unbounded = settings;
    // The rectangle below has height 0, so truncation has to be off for the lines to be counted.
    unbounded.verticalOverflow = VerticalWrapMode::Overflow;
    // With wrapping left on, the width of 0 passed below would break inside every word.
    if (!wraps) unbounded.horizontalOverflow = HorizontalWrapMode::Overflow;
    scratch.Layout(font, utf8, unbounded, Rect(0, 0, wraps ? wrapWidth : 0, 0));
    const int lines = std::max(1, static_cast<int>(scratch.Lines().size()));
    return {MeasureWidth(font, utf8, Usable(settings.fontSize, 0.0f)), BlockHeight(font, settings, lines)};
}

float TextLayout::Width() const {
    float w = 0;
    for (const Line& l : _lines) w = std::max(w, l.width);
    return w;
}

// With advances of 10, no kerning and a width of 35, "ab cd" reaches x = 20 at the space, which is
// noted as the break. The 'c' would end at 40, so the line becomes [0, 2) with width 20, the space
// is skipped and "cd" starts the next line at 3.
void TextLayout::BreakLines(const Font& font, const TextSettings& settings, float width) {
    // Spans of code points, one per line, before placing them.
    const float size = Usable(settings.fontSize, 0.0f);
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    const float limit = width + 1e-3f * std::max(1.0f, size);  // what rounding in a fitted rect leaves over
    const int n = static_cast<int>(_codePoints.size());
    int pos = 0;
    while (pos < n) {
        float x = 0, widthAtBreak = 0;
        int k = pos, breakAt = -1;
        bool overflowed = false;
        while (k < n && _codePoints[k] != '\n') {
            const char32_t cp = _codePoints[k];
            const float next = x + Step(font, k > pos ? _codePoints[k - 1] : 0, cp, size);
            if (IsSpace(cp)) {
                // Only the first space after a word is a break, so the line's width leaves out the
                // whole run of spaces. Spaces that open a line offer no break, as that would make
                // an empty line.
                if (k > pos && !IsSpace(_codePoints[k - 1])) {
                    breakAt = k;
                    widthAtBreak = x;
                }
            } else if (wrap && k > pos && next > limit) {
                overflowed = true;
                break;
            }
            x = next;
            ++k;
        }
        if (!overflowed) {
            _spans.push_back({pos, k, x});
            if (k >= n) break;
            pos = k + 1;  // past the line feed
            if (pos == n) {
                _spans.push_back({n, n, 0});  // a closing line feed leaves an empty last line
                break;
            }
            continue;
        }
        if (breakAt > pos) {
            _spans.push_back({pos, breakAt, widthAtBreak});
            pos = breakAt;
            while (pos < n && IsSpace(_codePoints[pos])) ++pos;
        } else {
            _spans.push_back({pos, k, x});  // a word wider than the line breaks where it overflows
            pos = k;
        }
    }
}

void TextLayout::Layout(const Font& font, std::string_view utf8, const TextSettings& settings, const Rect& rect) {
    _codePoints.clear();
    _spans.clear();
    _glyphs.clear();
    _lines.clear();
    _truncated = false;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = Utf8::Next(utf8, i);
        // Dropping carriage returns makes CR LF count as one line break.
        if (cp != '\r') _codePoints.push_back(cp);
    }
    // An empty text yields no lines at all; PreferredSize raises the count to one itself.
    if (_codePoints.empty()) return;
    BreakLines(font, settings, rect.width);

    int lineCount = static_cast<int>(_spans.size());
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        // The last line may hang out by a quarter of the font size, 8 units at size 32, before it
        // is dropped. The count can go down to 0 in a very low rectangle.
        const float tolerance = 0.25f * Usable(settings.fontSize, 0.0f);
        while (lineCount > 0 && BlockHeight(font, settings, lineCount) > rect.height + tolerance) --lineCount;
        _truncated = lineCount < static_cast<int>(_spans.size());
    }

    const float size = Usable(settings.fontSize, 0.0f);
    const float pitch = font.LineHeight() * size * Usable(settings.lineSpacing, 1.0f);
    // Measured from the lines that are kept, so a truncated text is still aligned as a block.
    const float block = BlockHeight(font, settings, lineCount);
    const float vShare = VerticalShare(settings.alignment), hShare = HorizontalShare(settings.alignment);
    // The block's top: at the rect's top, middle or bottom edge minus its height by share.
    const float top = rect.y + rect.height * vShare + block * (1.0f - vShare);
    for (int li = 0; li < lineCount; ++li) {
        const Span& s = _spans[static_cast<size_t>(li)];
        Line line;
        line.firstGlyph = static_cast<int>(_glyphs.size());
        line.width = s.width;
        line.baseline = top - font.Ascent() * size - static_cast<float>(li) * pitch;
        // A line of 60 centred in a width of 100 starts 20 in. For a line wider than the rectangle
        // the difference is negative, so a centred one sticks out equally on both sides.
        float x = rect.x + (rect.width - s.width) * hShare;
        for (int k = s.begin; k < s.end; ++k) {
            const char32_t cp = _codePoints[static_cast<size_t>(k)];
            // No kerning before a line's first glyph, matching Step in BreakLines; otherwise the
            // pens would not add up to the span's width.
            if (k > s.begin) x += font.Kerning(_codePoints[static_cast<size_t>(k - 1)], cp) * size;
            _glyphs.push_back({cp, {x, line.baseline}});
            x += font.Advance(cp) * size;
        }
        line.glyphCount = static_cast<int>(_glyphs.size()) - line.firstGlyph;
        _lines.push_back(line);
    }
}

}  // namespace Engine
