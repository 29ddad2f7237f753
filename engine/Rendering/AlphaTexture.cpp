/*
 * Holds one zero-filled byte per pixel, stored row after row, and looks pixels up by clamped
 * coordinates.
 */
#include "engine/Rendering/AlphaTexture.h"

#include <algorithm>


namespace Engine {

AlphaTexture::AlphaTexture(int width, int height, std::string name) : Texture(std::move(name)) {
    _width = CheckedSize(width, "AlphaTexture", GetName(), "width");
    _height = CheckedSize(height, "AlphaTexture", GetName(), "height");
    // Widened to size_t first, so the product is not computed in int.
    _pixels.assign(static_cast<size_t>(_width) * _height, 0);
}

std::uint8_t AlphaTexture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    return _pixels[static_cast<size_t>(y) * _width + x];
}

}  // namespace Engine
