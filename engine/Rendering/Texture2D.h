#pragma once

#include <cstdint>
#include <vector>

#include "engine/Core/Color.h"
#include "engine/Rendering/Texture.h"

namespace Engine {

// An image held on the CPU, row by row from the bottom. The window backend uploads it again after
// each Apply.
class Texture2D : public Texture {
public:
    // Sizes below 1 become 1 and above MaxSize become MaxSize, with an error line, so content with a
    // bad size still gets a usable image.
    Texture2D(int width, int height, std::string name = {});

    static constexpr int MaxSize = 16384;

    Color GetPixel(int x, int y) const;               // clamped to the edges
    void SetPixel(int x, int y, const Color& color);  // outside the image: ignored
    const std::vector<Color>& GetPixels() const { return _pixels; }
    bool SetPixels(std::vector<Color> pixels);        // refused (error line) unless width * height long
    // Marks the pixels changed; the window backend uploads them before the next draw that uses them.
    void Apply() { ++_version; }
    std::uint64_t Version() const { return _version; }

private:
    std::vector<Color> _pixels;
    std::uint64_t _version = 1;
};

}  // namespace Engine
