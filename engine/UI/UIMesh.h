#pragma once

#include <memory>
#include <vector>

#include "engine/Core/Color.h"
#include "engine/Core/Rect.h"
#include "engine/Core/Vector2.h"
#include "engine/Core/Vector3.h"

namespace Engine {

class Texture;

// A graphic's quads in its rectangle's local space, grouped into runs that share a texture; what
// a Graphic fills when its geometry changes and the canvas turns into screen quads.
class UIMesh {
public:
    struct Vertex {
        Vector3 position;  // units, local to the graphic's rectangle
        Vector2 uv;        // share of the texture from its bottom-left corner
        Color color;
    };
    struct Run {
        std::shared_ptr<Texture> texture;  // null: the colour alone
        bool coverage = false;             // the texture is a coverage mask (glyphs)
        int firstVertex = 0, vertexCount = 0;
    };

    void Clear();
    // Corners bottom-left, top-left, top-right, bottom-right; `uv` spans the same corners.
    void AddQuad(const Rect& rect, const Rect& uv, const Color& color, const std::shared_ptr<Texture>& texture);
    void AddQuad(const Vertex (&corners)[4], const std::shared_ptr<Texture>& texture);

    const std::vector<Vertex>& Vertices() const { return _vertices; }
    const std::vector<Run>& Runs() const { return _runs; }
    int QuadCount() const { return static_cast<int>(_vertices.size() / 4); }

private:
    std::vector<Vertex> _vertices;
    std::vector<Run> _runs;
};

}  // namespace Engine
