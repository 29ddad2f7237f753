/*
 * Draws a texture as one quad over the whole rectangle, using the chosen part of it and the
 * graphic's colour.
 */
#include "engine/UI/RawImage.h"

#include "engine/Rendering/Texture.h"

namespace Engine {

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (texture == _texture) return;
    _texture = std::move(texture);
    SetAllDirty();
}

void RawImage::SetUvRect(const Rect& uv) { SetVertexField(_uvRect, uv); }

void RawImage::OnPopulateMesh(UIMesh& mesh, const Rect& rect, float) { mesh.AddQuad(rect, _uvRect, GetColor(), _texture); }

}  // namespace Engine
