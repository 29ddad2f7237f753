#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Core/Color.h"
#include "engine/Core/Rect.h"
#include "engine/Core/Vector2.h"
#include "engine/Core/Vector3.h"

namespace Engine {

class Texture;

// What the interface hands the renderer each frame: textured, coloured quads in drawing order,
// grouped into batches that share a texture and a clip rectangle. Blended over what is below;
// a screen list is drawn over the window after every camera, a world list inside each camera's
// 3D pass with the depth test.
class UIDrawList {
public:
    enum class Space { Screen, World };

    struct Vertex {
        float position[3];        // screen: pixels from the bottom-left corner; world: metres
        float uv[2];              // share of the texture from its bottom-left corner
        std::uint8_t colour[4];   // RGBA, 0..255, straight (not premultiplied) alpha
    };
    struct Batch {
        std::shared_ptr<Texture> texture;  // null: the quads' colours alone
        int firstVertex = 0;
        int vertexCount = 0;               // 4 per quad: bottom-left, top-left, top-right, bottom-right
        bool clipped = false;
        Rect clip;                         // pixels from the bottom-left corner (screen lists only)
    };

    Space space = Space::Screen;
    int sortingOrder = 0;  // screen lists draw from the lowest order up
    int layer = 0;         // world lists: the layer cameras' culling masks select

    static Vertex MakeVertex(const Vector3& position, const Vector2& uv, const Color& colour);

    void Clear();
    // Appends one quad; it joins the last batch when texture and clip match.
    void AddQuad(const Vertex (&corners)[4], const std::shared_ptr<Texture>& texture, const Rect* clip);

    const std::vector<Vertex>& Vertices() const { return _vertices; }
    const std::vector<Batch>& Batches() const { return _batches; }
    int QuadCount() const { return static_cast<int>(_vertices.size() / 4); }
    bool Empty() const { return _vertices.empty(); }

private:
    std::vector<Vertex> _vertices;
    std::vector<Batch> _batches;
};

}  // namespace Engine
