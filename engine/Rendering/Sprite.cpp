/*
 * Builds sprites from an image or a whole render texture, turning bad arguments into usable values
 * rather than failing; only a null texture gives no sprite. For an image the rectangle is clipped
 * first, because the border is then fitted to the clipped size.
 */
#include "engine/Rendering/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Rendering/RenderTexture.h"
#include "engine/Rendering/Texture2D.h"

namespace Engine {

namespace {
// Each edge in 0..its side, and opposite edges together no wider than the rect.
Vector4 FittedBorder(const Vector4& border, const Rect& rect, const std::string& name) {
    // NaN, infinite and negative edges become 0 before the sums below use them.
    auto edge = [](float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; };
    Vector4 b{edge(border.x), edge(border.y), edge(border.z), edge(border.w)};
    auto fit = [](float& low, float& high, float side) {
        if (low + high <= side) return;
        // Both edges shrink by the same share, keeping their proportion: 30 and 10 on a side of 20
        // give a share of 0.5, so 15 and 5.
        const float share = side / (low + high);
        low *= share;
        high *= share;
    };
    fit(b.x, b.z, rect.width);
    fit(b.y, b.w, rect.height);
    if (b.x != border.x || b.y != border.y || b.z != border.z || b.w != border.w)
        Log::Error("Sprite.Create: border of '" + name + "' does not fit its rectangle, cut to fit");
    return b;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit, const Vector4& border) {
    if (!texture) {
        Log::Error("Sprite.Create: no texture");
        return nullptr;
    }
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    // Clamps edges, not sizes: x from -10 to 50 on a texture 40 wide becomes 0 to 40. A rectangle
    // wholly outside ends up with no width or no height.
    Rect clipped = Rect::MinMaxRect(std::clamp(rect.XMin(), 0.0f, w), std::clamp(rect.YMin(), 0.0f, h),
                                    std::clamp(rect.XMax(), 0.0f, w), std::clamp(rect.YMax(), 0.0f, h));
    if (!(clipped.x == rect.x && clipped.y == rect.y && clipped.width == rect.width && clipped.height == rect.height))
        Log::Error("Sprite.Create: rectangle outside the " + std::to_string(texture->Width()) + "x" +
                   std::to_string(texture->Height()) + " texture '" + texture->GetName() + "', clipped");
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    sprite->SetName(texture->GetName());
    // Copied before the next line moves the pointer away; both members then hold the same image.
    sprite->_source = texture;
    sprite->_texture = std::move(texture);
    sprite->_rect = clipped;
    sprite->_pivot = pivot;
    // Zero, negative and non-finite values fall back to 100, so the stored value is always above
    // 0.
    sprite->_pixelsPerUnit = std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    sprite->_border = FittedBorder(border, clipped, sprite->GetName());
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<RenderTexture> texture, const Vector2& pivot, float pixelsPerUnit) {
    if (!texture) {
        Log::Error("Sprite.Create: no render texture");
        return nullptr;
    }
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    sprite->SetName(texture->GetName());
    // Name and size are read before the texture is moved into _source. _texture stays null here.
    sprite->_rect = Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    sprite->_source = std::move(texture);
    sprite->_pivot = pivot;
    sprite->_pixelsPerUnit = std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return sprite;
}

}  // namespace Engine
