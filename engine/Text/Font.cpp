#include "engine/Text/Font.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <unordered_map>

#include "engine/Core/Log.h"

namespace Engine {

namespace {

constexpr float BoxAdvance = 0.6f;  // ems, the stand-in's every glyph
constexpr char32_t CachedBelow = 0x800;  // code points with a flat cache (Latin, Greek, Cyrillic...)

bool IsBlank(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0xA0 || cp == '\n' || cp == '\r'; }

}  // namespace

// All that belongs to a loaded file. stb_truetype keeps a pointer into `bytes` inside `info`, so
// the bytes must stay unchanged for as long as the Face lives. The caches are mutable because
// const lookups fill them.
struct Font::Face {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    float emScale = 0;  // ems per font unit
    mutable std::vector<int> lowGlyphs;      // glyph index per code point below CachedBelow, -1 unknown
    mutable std::vector<float> lowAdvances;  // ems, NaN unknown
    mutable std::unordered_map<char32_t, int> glyphs;
    mutable std::unordered_map<int, float> advances;
    mutable std::unordered_map<std::uint64_t, float> kerning;
};

// Defined here because the unique_ptr can only destroy Face where its definition is visible.
Font::~Font() = default;

bool Font::IsStandIn() const { return !_face; }

// Checks everything before a Font is made, so a caller gets either a complete font or null with
// `error` set. Only the first font of a collection file is used.
std::shared_ptr<const Font> Font::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the font file " + file.string();
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    face->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = face->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes.data(), offset)) {
        error = "the file " + file.string() + " holds no TrueType font";
        return nullptr;
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &lineGap);
    // Ems per font unit: in a font of 1000 units per em this is 0.001, and an ascent of 800 units
    // becomes 0.8.
    face->emScale = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
    // Written as a negated comparison so that NaN is refused too.
    if (!(face->emScale > 0) || ascent <= 0) {
        error = "the font in " + file.string() + " has no usable metrics";
        return nullptr;
    }
    face->lowGlyphs.assign(CachedBelow, -1);
    face->lowAdvances.assign(CachedBelow, std::numeric_limits<float>::quiet_NaN());

    std::shared_ptr<Font> font(new Font());
    font->_ascent = static_cast<float>(ascent) * face->emScale;
    font->_descent = static_cast<float>(descent) * face->emScale;
    font->_lineGap = static_cast<float>(lineGap) * face->emScale;
    font->_name = file.stem().string();
    font->_face = std::move(face);
    return font;
}

// Without a Face the font keeps the default line metrics of its members: 0.8 up, 0.2 down and no
// gap.
std::shared_ptr<const Font> Font::Boxes() {
    static const std::shared_ptr<const Font> boxes = [] {
        std::shared_ptr<Font> f(new Font());
        f->_name = "Boxes";
        return f;
    }();
    return boxes;
}

// The static is initialised once, so a missing file is tried and logged once, and the boxes then
// stay for the rest of the process.
std::shared_ptr<const Font> Font::Default() {
    static const std::shared_ptr<const Font> font = [] {
        std::string error;
        if (auto f = Load(DefaultPath, error)) return f;
        Log::Error("Font: " + error + " (Debian's fonts-dejavu-core); texts are shown as boxes");
        return Boxes();
    }();
    return font;
}

int Font::GlyphIndex(char32_t cp) const {
    const Face& f = *_face;
    if (cp < CachedBelow) {
        int& slot = f.lowGlyphs[cp];
        if (slot < 0) slot = stbtt_FindGlyphIndex(&f.info, static_cast<int>(cp));
        return slot;
    }
    auto it = f.glyphs.find(cp);
    if (it == f.glyphs.end()) it = f.glyphs.emplace(cp, stbtt_FindGlyphIndex(&f.info, static_cast<int>(cp))).first;
    return it->second;
}

bool Font::HasGlyph(char32_t cp) const { return _face ? GlyphIndex(cp) != 0 : true; }

float Font::Advance(char32_t cp) const {
    if (!_face) return BoxAdvance;
    const Face& f = *_face;
    auto measure = [&](int glyph) {
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&f.info, glyph, &advance, &bearing);
        return static_cast<float>(advance) * f.emScale;
    };
    if (cp < CachedBelow) {
        float& slot = f.lowAdvances[cp];
        // NaN marks an unmeasured slot because 0 is a genuine advance, as for combining marks.
        if (std::isnan(slot)) slot = measure(GlyphIndex(cp));
        return slot;
    }
    const int glyph = GlyphIndex(cp);
    // Keyed by glyph and not by code point, so all code points the font lacks share the entry of
    // glyph 0.
    auto it = f.advances.find(glyph);
    if (it == f.advances.end()) it = f.advances.emplace(glyph, measure(glyph)).first;
    return it->second;
}

float Font::Kerning(char32_t left, char32_t right) const {
    if (!_face) return 0.0f;
    const Face& f = *_face;
    const int a = GlyphIndex(left), b = GlyphIndex(right);
    // The left glyph fills the high 32 bits and the right one the low, so the order counts: glyphs
    // 5 and 7 have a different key from 7 and 5.
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
    auto it = f.kerning.find(key);
    if (it == f.kerning.end())
        it = f.kerning.emplace(key, static_cast<float>(stbtt_GetGlyphKernAdvance(&f.info, a, b)) * f.emScale).first;
    return it->second;
}

Font::Bitmap Font::Rasterise(char32_t cp, float pixelsPerEm) const {
    Bitmap out;
    if (!(pixelsPerEm > 0) || !std::isfinite(pixelsPerEm) || IsBlank(cp)) return out;
    if (!_face) {
        // An outlined box from the baseline to the cap height.
        out.width = std::max(3, static_cast<int>(std::lround(BoxAdvance * 0.8f * pixelsPerEm)));
        // At 20 pixels per em the box is 10 wide and 14 high, starts 1 pixel right of the pen and
        // has a 1-pixel outline, within an advance of 12. The minimum of 3 keeps a hollow centre
        // at tiny sizes.
        out.height = std::max(3, static_cast<int>(std::lround(0.7f * pixelsPerEm)));
        out.x0 = std::max(0, static_cast<int>(std::lround(BoxAdvance * 0.1f * pixelsPerEm)));
        out.y0 = -out.height;
        out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
        const int line = std::max(1, static_cast<int>(pixelsPerEm / 14.0f));
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                if (x < line || y < line || x >= out.width - line || y >= out.height - line)
                    out.coverage[static_cast<size_t>(y) * out.width + x] = 255;
        return out;
    }
    const Face& f = *_face;
    const int glyph = GlyphIndex(cp);
    // Pixels per font unit: 20 pixels per em at 0.001 ems per unit gives 0.02.
    const float scale = pixelsPerEm * f.emScale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&f.info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return out;
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.x0 = x0;
    out.y0 = y0;
    out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
    // The third size argument is the row stride; passing the width packs the rows without gaps, as
    // Bitmap promises.
    stbtt_MakeGlyphBitmap(&f.info, out.coverage.data(), out.width, out.height, out.width, scale, scale, glyph);
    return out;
}

}  // namespace Engine
