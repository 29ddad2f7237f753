#pragma once

#include <cstdint>
#include <vector>

#include "engine/Rendering/Texture.h"

namespace Engine {

// A one-channel image of coverage (0 clear .. 255 solid), row by row from the bottom: glyph
// atlases. Drawn, it tints the quad's colour by its coverage. A quarter of a Texture2D's upload
// and a sixteenth of its memory.
class AlphaTexture : public Texture {
public:
    // Sizes outside 1..Texture2D::MaxSize are clamped with an error line.
    AlphaTexture(int width, int height, std::string name = {});

    std::uint8_t GetPixel(int x, int y) const;  // clamped to the edges
    std::vector<std::uint8_t>& Pixels() { return _pixels; }
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    // Marks the pixels changed; the window backend uploads them before the next draw that uses them.
    void Apply() { ++_version; }
    std::uint64_t Version() const { return _version; }

private:
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _version = 1;
};

}  // namespace Engine
