/*
 * Builds the quads that show a sprite, or a plain colour without one, and tells the layout what
 * size it would like. The setters change the fields that the next mesh is built from;
 * OnPopulateMesh then hands the rectangle to one of three builders, chosen by type. Sprite pixels
 * become units by one factor, 100 over the sprite's pixels per unit, in both the preferred sizes
 * and the sliced corners, so the two agree.
 */
#include "engine/UI/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Sprite.h"
#include "engine/Rendering/Texture2D.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

namespace {
constexpr float ReferencePixelsPerUnit = 100.0f;  // sprite pixels at 100 per unit are one reference pixel each
}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == _sprite) return;
    _sprite = std::move(sprite);
    // A new sprite can change the preferred size as well as the mesh, so more than the vertices is
    // marked dirty.
    SetAllDirty();
}

void Image::SetType(Type type) { SetVertexField(_type, type); }

void Image::SetFillMethod(FillMethod method) { SetVertexField(_fillMethod, method); }

void Image::SetFillOrigin(Origin origin) { SetVertexField(_fillOrigin, origin); }

void Image::SetFillAmount(float amount) {
    // std::clamp would let NaN through, since NaN compares false with both limits.
    if (!std::isfinite(amount)) return;
    SetVertexField(_fillAmount, std::clamp(amount, 0.0f, 1.0f));
}

void Image::SetPreserveAspect(bool preserve) { SetVertexField(_preserveAspect, preserve); }

void Image::SetPixelsPerUnitMultiplier(float multiplier) {
    // Border sizes are divided by the multiplier, so zero and negative values are refused and the
    // old one stays.
    if (!std::isfinite(multiplier) || multiplier <= 0 || multiplier == _pixelsPerUnitMultiplier) return;
    _pixelsPerUnitMultiplier = multiplier;
    SetVerticesDirty();
}

Vector2 Image::NativeSize() const {
    if (!_sprite) return Vector2::zero();
    // A sprite 200 pixels wide at 200 pixels per unit gives 200 * (100 / 200) = 100 units.
    return _sprite->GetRect().Size() * (ReferencePixelsPerUnit / _sprite->PixelsPerUnit());
}

void Image::SetNativeSize() {
    if (!_sprite) return;
    if (RectTransform* rt = GetRectTransform()) {
        // Anchors stay; the rectangle takes the sprite's size.
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, NativeSize().x);
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, NativeSize().y);
    }
}

float Image::PreferredWidth() const {
    if (!_sprite) return 0;
    // A sliced image asks only for room for its left and right borders, as its middle can stretch
    // from nothing. Borders of 12 and 12 pixels at 100 per unit with a multiplier of 2 ask for 12
    // units.
    if (_type == Type::Sliced) {
        const Vector4& b = _sprite->Border();
        return (b.x + b.z) * (ReferencePixelsPerUnit / _sprite->PixelsPerUnit()) / _pixelsPerUnitMultiplier;
    }
    return NativeSize().x;
}

float Image::PreferredHeight() const {
    if (!_sprite) return 0;
    if (_type == Type::Sliced) {
        // In the border, y is the bottom and w the top.
        const Vector4& b = _sprite->Border();
        return (b.y + b.w) * (ReferencePixelsPerUnit / _sprite->PixelsPerUnit()) / _pixelsPerUnitMultiplier;
    }
    return NativeSize().y;
}

Rect Image::SpriteUv() const {
    if (!_sprite) return Rect(0, 0, 1, 1);
    const Rect r = _sprite->GetRect();
    // Pixels become shares of the source texture: a sprite 64 wide at x 128 in a 256-wide texture
    // gets x 0.5 and width 0.25.
    const float w = static_cast<float>(_sprite->Source()->Width()), h = static_cast<float>(_sprite->Source()->Height());
    return Rect(r.x / w, r.y / h, r.width / w, r.height / h);
}

void Image::OnPopulateMesh(UIMesh& mesh, const Rect& rect, float) {
    // AddSliced uses the sprite without checking it, so a sliced image with no sprite has to be
    // drawn as a simple one.
    if (_type == Type::Sliced && _sprite) AddSliced(mesh, rect);
    else if (_type == Type::Filled) AddFilled(mesh, rect);
    else AddSimple(mesh, rect);
}

void Image::AddSimple(UIMesh& mesh, const Rect& rect) const {
    Rect r = rect;
    if (_preserveAspect && _sprite && _sprite->GetRect().height > 0 && rect.height > 0) {
        // The largest box of the sprite's shape inside the rectangle, placed by the pivot.
        const float spriteAspect = _sprite->GetRect().width / _sprite->GetRect().height;
        const RectTransform* rt = GetRectTransform();
        const Vector2 pivot = rt ? rt->Pivot() : Vector2(0.5f, 0.5f);
        // In a 200 by 100 rectangle a square sprite has 2 > 1, so it becomes 100 wide; a pivot of
        // 0.5 moves it right by 50.
        if (rect.width / rect.height > spriteAspect) {
            const float w = rect.height * spriteAspect;
            r.x += (rect.width - w) * pivot.x;
            r.width = w;
        } else {
            const float h = rect.width / spriteAspect;
            r.y += (rect.height - h) * pivot.y;
            r.height = h;
        }
    }
    mesh.AddQuad(r, SpriteUv(), GetColor(), _sprite ? _sprite->Source() : nullptr);
}

void Image::AddSliced(UIMesh& mesh, const Rect& rect) const {
    const Rect uv = SpriteUv();
    const Rect pixels = _sprite->GetRect();
    const Vector4& border = _sprite->Border();
    const float unitsPerPixel = ReferencePixelsPerUnit / _sprite->PixelsPerUnit() / _pixelsPerUnitMultiplier;
    float left = border.x * unitsPerPixel, bottom = border.y * unitsPerPixel;
    float right = border.z * unitsPerPixel, top = border.w * unitsPerPixel;
    // A rectangle smaller than its corners shrinks them together.
    if (left + right > rect.width && left + right > 0) {
        // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each, which leaves no middle
        // column.
        const float s = rect.width / (left + right);
        left *= s;
        right *= s;
    }
    if (bottom + top > rect.height && bottom + top > 0) {
        const float s = rect.height / (bottom + top);
        bottom *= s;
        top *= s;
    }
    const float xs[4] = {rect.XMin(), rect.XMin() + left, rect.XMax() - right, rect.XMax()};
    const float ys[4] = {rect.YMin(), rect.YMin() + bottom, rect.YMax() - top, rect.YMax()};
    // Texture cuts come from the unscaled border pixels, so a shrunk corner still shows its whole
    // piece of the sprite.
    const float us[4] = {uv.x, uv.x + border.x / pixels.width * uv.width, uv.x + (1 - border.z / pixels.width) * uv.width,
                         uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + border.y / pixels.height * uv.height, uv.y + (1 - border.w / pixels.height) * uv.height,
                         uv.y + uv.height};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // Skips cells without area, such as those of a zero border or a middle squeezed away.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            mesh.AddQuad(Rect::MinMaxRect(xs[x], ys[y], xs[x + 1], ys[y + 1]), Rect::MinMaxRect(us[x], vs[y], us[x + 1], vs[y + 1]),
                         GetColor(), _sprite->Source());
        }
}

void Image::AddFilled(UIMesh& mesh, const Rect& rect) const {
    if (_fillAmount <= 0) return;
    Rect r = rect, uv = SpriteUv();
    const bool fromEnd = _fillOrigin == Origin::End;
    if (_fillMethod == FillMethod::Horizontal) {
        // The rectangle and the texture part are cut by the same share, so the picture is
        // uncovered rather than squashed.
        const float w = rect.width * _fillAmount, uw = uv.width * _fillAmount;
        if (fromEnd) {
            // Filling from the end moves both starts: at 0.25 a 200-wide rectangle keeps its last
            // 50 units and the last quarter of the sprite.
            r.x = rect.XMax() - w;
            uv.x = uv.x + uv.width - uw;
        }
        r.width = w;
        uv.width = uw;
    } else {
        const float h = rect.height * _fillAmount, vh = uv.height * _fillAmount;
        if (fromEnd) {
            r.y = rect.YMax() - h;
            uv.y = uv.y + uv.height - vh;
        }
        r.height = h;
        uv.height = vh;
    }
    mesh.AddQuad(r, uv, GetColor(), _sprite ? _sprite->Source() : nullptr);
}

}  // namespace Engine
