/*
 * Builds a sprite from a region of a texture, correcting a bad rectangle or scale and refusing
 * only a missing texture.
 */
#include "engine/Rendering/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Rendering/Texture2D.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit) {
    if (!texture) {
        Log::Error("Sprite.Create: no texture");
        return nullptr;
    }
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    // Each edge is clamped by itself: on a texture 64 wide, a rect from 50 to 80 becomes 50 to 64,
    // and one from 80 to 100 shrinks to zero width.
    Rect clipped = Rect::MinMaxRect(std::clamp(rect.XMin(), 0.0f, w), std::clamp(rect.YMin(), 0.0f, h),
                                    std::clamp(rect.XMax(), 0.0f, w), std::clamp(rect.YMax(), 0.0f, h));
    // Negating the equality makes a NaN in the rect count as a difference too.
    if (!(clipped.x == rect.x && clipped.y == rect.y && clipped.width == rect.width && clipped.height == rect.height))
        Log::Error("Sprite.Create: rectangle outside the " + std::to_string(texture->Width()) + "x" +
                   std::to_string(texture->Height()) + " texture '" + texture->GetName() + "', clipped");
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    // The name has to be read before the next line moves the texture pointer away.
    sprite->SetName(texture->GetName());
    sprite->_texture = std::move(texture);
    sprite->_rect = clipped;
    sprite->_pivot = pivot;
    // A zero, negative, infinite or NaN scale becomes 100.
    sprite->_pixelsPerUnit = std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return sprite;
}

}  // namespace Engine
