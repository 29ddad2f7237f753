#pragma once

#include <memory>
#include <string>

#include "engine/Text/TextLayout.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/ILayoutElement.h"

namespace Engine {

class Font;

// A text label: UTF-8 set in DejaVu Sans (or another font) at a size in canvas units, aligned
// in its rectangle, wrapped to its width or running over it, and dropping the lines below it or
// not. Drawn from the glyph strike of the size it shows at on the screen.
class Text : public Graphic, public ILayoutElement {
public:
    Text();

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    float FontSize() const { return _settings.fontSize; }
    void SetFontSize(float size);  // units per em; a non-finite or negative size is ignored
    TextAnchor Alignment() const { return _settings.alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode HorizontalOverflow() const { return _settings.horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return _settings.verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    float LineSpacing() const { return _settings.lineSpacing; }
    void SetLineSpacing(float spacing);
    const std::shared_ptr<const Font>& GetFont() const { return _font; }
    void SetFont(std::shared_ptr<const Font> font);  // null: the default font
    const TextSettings& Settings() const { return _settings; }

    // Lines and pens as laid into the rectangle now (headless too).
    const TextLayout& Layout();

    // Unwrapped width; height wrapped at the rectangle's width.
    float PreferredWidth() const override;
    float PreferredHeight() const override;

protected:
    void OnPopulateMesh(UIMesh& mesh, const Rect& rect, float pixelsPerUnit) override;

private:
    std::string _text;
    TextSettings _settings;
    std::shared_ptr<const Font> _font;
    TextLayout _layout;
    // Run time: the unwrapped width, measured once per text and size.
    mutable float _measuredWidth = -1;
};

}  // namespace Engine
