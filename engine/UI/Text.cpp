/*
 * Lays a string out in a rectangle and turns its glyphs into textured quads. Setters change the
 * settings and mark the graphic dirty; OnPopulateMesh later lays the text out again and fetches
 * each glyph from the font's atlas. Layout and OnPopulateMesh write the same _layout, so a
 * reference from Layout shows whichever ran last.
 */
#include "engine/UI/Text.h"

#include <cmath>

#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/AlphaTexture.h"
#include "engine/Text/Font.h"
#include "engine/Text/GlyphAtlas.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

Text::Text() : _font(Font::Default()) {
    _settings.fontSize = 36.0f;
    SetColor(Color(0.196f, 0.196f, 0.196f, 1.0f));
}

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    // A negative width means not measured. Text, size and font reset it, being all that
    // MeasureWidth takes; alignment, overflow and line spacing leave it alone.
    _measuredWidth = -1;
    SetVerticesDirty();
}

void Text::SetFontSize(float size) {
    if (!std::isfinite(size) || size < 0 || size == _settings.fontSize) return;
    _settings.fontSize = size;
    _measuredWidth = -1;
    SetVerticesDirty();
}

void Text::SetAlignment(TextAnchor alignment) { SetVertexField(_settings.alignment, alignment); }

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) { SetVertexField(_settings.horizontalOverflow, mode); }

void Text::SetVerticalOverflow(VerticalWrapMode mode) { SetVertexField(_settings.verticalOverflow, mode); }

void Text::SetLineSpacing(float spacing) {
    if (std::isfinite(spacing)) SetVertexField(_settings.lineSpacing, spacing);
}

void Text::SetFont(std::shared_ptr<const Font> font) {
    // Keeps _font set, as the layout and measuring calls dereference it unchecked.
    if (!font) font = Font::Default();
    if (font == _font) return;
    _font = std::move(font);
    _measuredWidth = -1;
    SetAllDirty();
}

const TextLayout& Text::Layout() {
    const RectTransform* rt = GetRectTransform();
    _layout.Layout(*_font, _text, _settings, rt ? rt->GetRect() : Rect());
    return _layout;
}

float Text::PreferredWidth() const {
    if (_measuredWidth < 0) _measuredWidth = TextLayout::MeasureWidth(*_font, _text, _settings.fontSize);
    return _measuredWidth;
}

float Text::PreferredHeight() const {
    const RectTransform* rt = GetRectTransform();
    return TextLayout::PreferredSize(*_font, _text, _settings, rt ? rt->GetRect().width : 0.0f).y;
}

void Text::OnPopulateMesh(UIMesh& mesh, const Rect& rect, float pixelsPerUnit) {
    _layout.Layout(*_font, _text, _settings, rect);
    if (_layout.Glyphs().empty() || _settings.fontSize <= 0) return;
    GlyphAtlas& atlas = GlyphAtlas::For(_font);
    // The strike is chosen for the size on screen, then scaled back to units. Size 36 at 2 pixels
    // per unit asks for 72; if the strike is 72, scale is 0.5 and a glyph 40 pixels wide covers 20
    // units.
    const int strike = GlyphAtlas::StrikeFor(_settings.fontSize * pixelsPerUnit);
    const float scale = _settings.fontSize / static_cast<float>(strike);  // units per strike pixel
    for (const TextLayout::Glyph& g : _layout.Glyphs()) {
        const GlyphAtlas::Glyph& glyph = atlas.Get(g.codePoint, strike);
        // A glyph without an atlas page has nothing to draw.
        if (glyph.page < 0) continue;
        const Rect box = Rect::MinMaxRect(g.pen.x + glyph.x0 * scale, g.pen.y + glyph.y0 * scale, g.pen.x + glyph.x1 * scale,
                                          g.pen.y + glyph.y1 * scale);
        const Rect uv = Rect::MinMaxRect(glyph.uvMin.x, glyph.uvMin.y, glyph.uvMax.x, glyph.uvMax.y);
        mesh.AddQuad(box, uv, GetColor(), atlas.Page(glyph.page));
    }
}

}  // namespace Engine
