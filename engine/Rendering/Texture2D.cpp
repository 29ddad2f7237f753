/*
 * Stores an image as one row-major array that always holds width * height colours, starting white.
 * Pixel changes leave the version alone; Apply raises it.
 */
#include "engine/Rendering/Texture2D.h"

#include <algorithm>

#include "engine/Core/Log.h"

namespace Engine {

Texture2D::Texture2D(int width, int height, std::string name) : Texture(std::move(name)) {
    // The base constructor has already set the name, so the error line can use it.
    _width = CheckedSize(width, "Texture2D", GetName(), "width");
    _height = CheckedSize(height, "Texture2D", GetName(), "height");
    _pixels.assign(static_cast<size_t>(_width) * _height, Color::white());
}

Color Texture2D::GetPixel(int x, int y) const {
    // Sizes are at least 1, so the upper bound never falls below 0.
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    return _pixels[static_cast<size_t>(y) * _width + x];
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    _pixels[static_cast<size_t>(y) * _width + x] = color;
}

bool Texture2D::SetPixels(std::vector<Color> pixels) {
    // Only the total is compared; the row layout is the caller's to get right.
    if (pixels.size() != _pixels.size()) {
        Log::Error("Texture2D '" + GetName() + "': " + std::to_string(pixels.size()) + " pixels for a " +
                   std::to_string(_width) + "x" + std::to_string(_height) + " image");
        return false;
    }
    _pixels = std::move(pixels);
    return true;
}

}  // namespace Engine
