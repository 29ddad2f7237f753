/*
 * Packs rasterised glyphs into texture pages and remembers where each one landed. Get is the way
 * in: it prepares a strike on first use, then answers from the map or calls Add, which rasterises,
 * asks Place for room and copies the pixels. Glyphs are never evicted, so a full atlas stays full.
 */
#include "engine/Text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Rendering/AlphaTexture.h"
#include "engine/Text/Font.h"

namespace Engine {

namespace {
std::uint64_t Key(char32_t cp, int strike) { return (static_cast<std::uint64_t>(strike) << 32) | cp; }
}  // namespace

GlyphAtlas::GlyphAtlas(std::shared_ptr<const Font> font) : _font(std::move(font)), _preparedStrikes(MaxStrike + 1, false) {}

GlyphAtlas::~GlyphAtlas() = default;

GlyphAtlas& GlyphAtlas::Default() { return For(Font::Default()); }

// Matches by pointer, not by font name. The atlases sit behind unique_ptr, so returned references
// survive growth of the vector.
GlyphAtlas& GlyphAtlas::For(const std::shared_ptr<const Font>& font) {
    // Kept for the process, like the fonts: pages a backend has uploaded stay valid.
    static auto* atlases = new std::vector<std::unique_ptr<GlyphAtlas>>();
    for (const auto& a : *atlases)
        if (a->_font == font) return *a;
    atlases->push_back(std::make_unique<GlyphAtlas>(font ? font : Font::Default()));
    return *atlases->back();
}

// 23.6 gives 24, 3 gives 6 and 500 gives 200. NaN and infinity are caught first because lround has
// no defined result for them.
int GlyphAtlas::StrikeFor(float pixelsPerEm) {
    if (!std::isfinite(pixelsPerEm)) return MinStrike;
    return std::clamp(static_cast<int>(std::lround(pixelsPerEm)), MinStrike, MaxStrike);
}

void GlyphAtlas::Prepare(int strike) {
    strike = std::clamp(strike, MinStrike, MaxStrike);
    if (_preparedStrikes[static_cast<size_t>(strike)]) return;
    // Must be set before the loop: Get calls Prepare for an unprepared strike, and the two would
    // otherwise recurse without end.
    _preparedStrikes[static_cast<size_t>(strike)] = true;
    for (char32_t cp = 0x21; cp < 0x7F; ++cp) Get(cp, strike);
}

// The reference stays valid as more glyphs are added, since unordered_map does not move its
// elements when it rehashes.
const GlyphAtlas::Glyph& GlyphAtlas::Get(char32_t cp, int strike) {
    strike = std::clamp(strike, MinStrike, MaxStrike);
    if (!_preparedStrikes[static_cast<size_t>(strike)]) Prepare(strike);
    auto it = _glyphs.find(Key(cp, strike));
    if (it != _glyphs.end()) return it->second;
    return Add(cp, strike);
}

// Fills shelves from left to right, stacked from row 0, on the last page only. A 10 by 14 glyph
// takes 12 by 16: the first lands at (2, 2), the next at x = 14. False when the glyph exceeds a
// page or no further page is allowed.
bool GlyphAtlas::Place(int width, int height, int& page, int& x, int& y) {
    const int w = width + Padding, h = height + Padding;
    if (w > PageSize || h > PageSize) return false;
    if (!_pages.empty()) {
        if (_shelfX + w > PageSize) {  // next shelf
            _shelfY += _shelfHeight;
            _shelfX = 0;
            _shelfHeight = 0;
        }
        if (_shelfY + h <= PageSize) {
            page = static_cast<int>(_pages.size()) - 1;
            x = _shelfX + Padding;
            y = _shelfY + Padding;
            _shelfX += w;
            _shelfHeight = std::max(_shelfHeight, h);
            return true;
        }
    }
    if (static_cast<int>(_pages.size()) >= MaxPages) return false;
    _pages.push_back(std::make_shared<AlphaTexture>(PageSize, PageSize, "Glyphs " + _font->Name() + " " + std::to_string(_pages.size())));
    _shelfX = w;
    _shelfY = 0;
    _shelfHeight = h;
    page = static_cast<int>(_pages.size()) - 1;
    x = Padding;
    y = Padding;
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Add(char32_t cp, int strike) {
    // The entry is inserted first, with page -1, so a blank or unplaced glyph is remembered too
    // and not rasterised again.
    Glyph& glyph = _glyphs[Key(cp, strike)];
    const Font::Bitmap bitmap = _font->Rasterise(cp, static_cast<float>(strike));
    if (bitmap.width <= 0 || bitmap.height <= 0) return glyph;
    int page = 0, x = 0, y = 0;
    if (!Place(bitmap.width, bitmap.height, page, x, y)) {
        if (!_fullReported)
            Log::Error("GlyphAtlas: all " + std::to_string(MaxPages) + " pages of '" + _font->Name() +
                       "' are full; further glyphs are not drawn");
        _fullReported = true;
        return glyph;
    }
    // The page's rows run from the bottom, the bitmap's from the top.
    AlphaTexture& texture = *_pages[static_cast<size_t>(page)];
    auto& pixels = texture.Pixels();
    for (int row = 0; row < bitmap.height; ++row) {
        // For height 14 at y = 2, bitmap row 0 goes to page row 15 and row 13 to page row 2.
        const int pageRow = y + bitmap.height - 1 - row;
        std::copy_n(bitmap.coverage.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width, bitmap.width,
                    pixels.begin() + static_cast<std::ptrdiff_t>(pageRow) * PageSize + x);
    }
    texture.Apply();
    glyph.page = page;
    glyph.x0 = static_cast<float>(bitmap.x0);
    glyph.x1 = static_cast<float>(bitmap.x0 + bitmap.width);
    // Flips to +y up: a bitmap with y0 = -14 and height 14 spans 0 to 14 above the baseline.
    glyph.y1 = static_cast<float>(-bitmap.y0);
    glyph.y0 = glyph.y1 - static_cast<float>(bitmap.height);
    const float inv = 1.0f / static_cast<float>(PageSize);
    glyph.uvMin = {static_cast<float>(x) * inv, static_cast<float>(y) * inv};
    glyph.uvMax = {static_cast<float>(x + bitmap.width) * inv, static_cast<float>(y + bitmap.height) * inv};
    return glyph;
}

}  // namespace Engine
