#pragma once

#include <memory>

#include "engine/UI/Graphic.h"

namespace Engine {

// A whole texture (an image made in code or a render texture, such as a blurred snapshot of the
// scene) stretched over the rectangle.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture);
    // The part of the texture shown, as shares from its bottom-left corner.
    const Rect& UvRect() const { return _uvRect; }
    void SetUvRect(const Rect& uv);

protected:
    void OnPopulateMesh(UIMesh& mesh, const Rect& rect, float pixelsPerUnit) override;

private:
    std::shared_ptr<Texture> _texture;
    Rect _uvRect{0, 0, 1, 1};
};

}  // namespace Engine
