#pragma once

#include <memory>

#include "engine/Core/Rect.h"
#include "engine/Core/Vector2.h"
#include "engine/Core/Vector4.h"
#include "engine/Objects/Object.h"

namespace Engine {

class RenderTexture;
class Texture;
class Texture2D;

// A rectangle of a texture shown by the user interface. Always held by shared pointers (Create makes
// it so), so whoever is handed a plain pointer, such as an addressable load's result, can share it.
class Sprite : public Object, public std::enable_shared_from_this<Sprite> {
public:
    // rect in pixels of the texture; pivot as a share of the rect (0.5, 0.5 is the centre). A rect
    // reaching outside the texture is clipped to it (error line); none is made without a texture.
    // border: pixels of the rect's left, bottom, right and top edges that a sliced image keeps
    // unstretched; negative or overlapping borders are cut to fit (error line).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                          float pixelsPerUnit = 100.0f, const Vector4& border = {});

    // The whole of a render texture (a picture a camera drew at run time), shown as any sprite is.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<RenderTexture> texture, const Vector2& pivot, float pixelsPerUnit = 100.0f);

    // The image it shows a part of; null for a sprite of a render texture.
    const std::shared_ptr<Texture2D>& GetTexture() const { return _texture; }
    // What is drawn: the image, or the render texture.
    const std::shared_ptr<Texture>& Source() const { return _source; }
    const Rect& GetRect() const { return _rect; }        // pixels
    const Vector2& Pivot() const { return _pivot; }       // share of the rect
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    const Vector4& Border() const { return _border; }  // pixels: x left, y bottom, z right, w top

private:
    std::shared_ptr<Texture2D> _texture;
    std::shared_ptr<Texture> _source;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit = 100.0f;
    Vector4 _border;
};

}  // namespace Engine
