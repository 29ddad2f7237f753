#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A TrueType font: metrics for laying text out and glyph outlines turned into coverage bitmaps.
// Metrics are in ems (multiply by the font size in pixels), unhinted, so a text measures the same
// at every screen size and headless. Main thread only (lookups are cached on first use).
class Font {
public:
    // Debian's fonts-dejavu-core.
    static constexpr const char* DefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // The game's type, DejaVu Sans, read on first use. Without the file: one error line, and a
    // stand-in whose every glyph is a box of fixed advance, so screens still lay out and show.
    static std::shared_ptr<const Font> Default();
    // Null with one line in `error` when the file cannot be read or holds no usable font.
    static std::shared_ptr<const Font> Load(const std::filesystem::path& file, std::string& error);
    // The stand-in used without a font file.
    static std::shared_ptr<const Font> Boxes();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return _name; }
    bool IsStandIn() const;

    float Ascent() const { return _ascent; }    // ems above the baseline, > 0
    float Descent() const { return _descent; }  // ems below the baseline, < 0
    float LineGap() const { return _lineGap; }  // ems between one line's descent and the next's ascent
    float LineHeight() const { return _ascent - _descent + _lineGap; }  // ems, baseline to baseline

    // Horizontal pen advance of a code point; kerning between two neighbours (negative pulls them
    // together). A code point the font lacks is drawn and measured as its missing-glyph box.
    float Advance(char32_t codePoint) const;
    float Kerning(char32_t left, char32_t right) const;
    bool HasGlyph(char32_t codePoint) const;

    // A glyph's coverage at `pixelsPerEm`: `x0`, `y0` place the bitmap's top-left corner relative
    // to the pen on the baseline, in pixels, +y down; coverage rows run from the top.
    struct Bitmap {
        int width = 0, height = 0;
        int x0 = 0, y0 = 0;
        std::vector<std::uint8_t> coverage;  // width * height, 0..255
    };
    Bitmap Rasterise(char32_t codePoint, float pixelsPerEm) const;

private:
    struct Face;
    Font() = default;
    int GlyphIndex(char32_t codePoint) const;

    std::unique_ptr<Face> _face;  // null for the stand-in
    std::string _name;
    float _ascent = 0.8f, _descent = -0.2f, _lineGap = 0.0f;
};

}  // namespace Engine
