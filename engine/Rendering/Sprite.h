#pragma once

#include <memory>

#include "engine/Core/Rect.h"
#include "engine/Core/Vector2.h"
#include "engine/Objects/Object.h"

namespace Engine {

class Texture2D;

// A rectangle of a texture shown by the user interface.
class Sprite : public Object {
public:
    // rect in pixels of the texture; pivot as a share of the rect (0.5, 0.5 is the centre). A rect
    // reaching outside the texture is clipped to it (error line); none is made without a texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                          float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture2D>& GetTexture() const { return _texture; }
    const Rect& GetRect() const { return _rect; }        // pixels
    const Vector2& Pivot() const { return _pivot; }       // share of the rect
    float PixelsPerUnit() const { return _pixelsPerUnit; }

private:
    std::shared_ptr<Texture2D> _texture;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit = 100.0f;
};

}  // namespace Engine
