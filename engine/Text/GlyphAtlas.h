#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Core/Vector2.h"

namespace Engine {

class AlphaTexture;
class Font;

// A font's glyphs rasterised into coverage pages, one strike per whole pixel size: a text is
// drawn from the strike of the size it shows at on the screen, so it is sharp at 640x360 and at
// 4K alike. A strike is rasterised when first asked for (its printable ASCII at once, other code
// points as they come); pages of PageSize pixels are added as they fill. Main thread only.
class GlyphAtlas {
public:
    static constexpr int PageSize = 1024;  // pixels per side
    static constexpr int MaxPages = 16;
    static constexpr int MinStrike = 6;    // pixels per em
    static constexpr int MaxStrike = 200;  // larger text scales this strike up
    static constexpr int Padding = 2;      // clear pixels around each glyph, so filtering never bleeds

    explicit GlyphAtlas(std::shared_ptr<const Font> font);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The atlas of Font::Default(), made on first use and kept for the process.
    static GlyphAtlas& Default();
    // The atlas of any font (one per font, kept for the process).
    static GlyphAtlas& For(const std::shared_ptr<const Font>& font);

    struct Glyph {
        int page = -1;       // -1: nothing to draw (blank, or no room left)
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels at the strike's size from the pen on the baseline, +y up
        Vector2 uvMin, uvMax;                  // share of the page, bottom-left and top-right
    };

    // The strike that draws text of `pixelsPerEm` on the screen: the nearest whole size within
    // MinStrike..MaxStrike.
    static int StrikeFor(float pixelsPerEm);
    const Glyph& Get(char32_t codePoint, int strike);
    // Rasterises a strike's printable ASCII now (its first use does the same).
    void Prepare(int strike);

    const Font& GetFont() const { return *_font; }
    int PageCount() const { return static_cast<int>(_pages.size()); }
    const std::shared_ptr<AlphaTexture>& Page(int index) const { return _pages[static_cast<size_t>(index)]; }
    int GlyphCount() const { return static_cast<int>(_glyphs.size()); }

private:
    const Glyph& Add(char32_t codePoint, int strike);
    bool Place(int width, int height, int& page, int& x, int& y);

    std::shared_ptr<const Font> _font;
    std::vector<std::shared_ptr<AlphaTexture>> _pages;
    std::unordered_map<std::uint64_t, Glyph> _glyphs;  // strike << 32 | code point
    std::vector<bool> _preparedStrikes;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;  // the open shelf of the last page
    bool _fullReported = false;
};

}  // namespace Engine
