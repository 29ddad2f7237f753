/*
 * Collects quads as one run of vertices plus batches that index into it. A batch grows only while
 * it is the last one, which keeps drawing order intact.
 */
#include "engine/Rendering/UIDrawList.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
std::uint8_t Byte(float f) {
    // Written as a negation so NaN also gives 0. Otherwise rounds to nearest: 0.5 becomes 128.
    if (!(f > 0)) return 0;
    return f >= 1 ? 255 : static_cast<std::uint8_t>(f * 255.0f + 0.5f);
}
}  // namespace

UIDrawList::Vertex UIDrawList::MakeVertex(const Vector3& p, const Vector2& uv, const Color& c) {
    return {{p.x, p.y, p.z}, {uv.x, uv.y}, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}};
}

void UIDrawList::Clear() {
    _vertices.clear();
    _batches.clear();
}

void UIDrawList::AddQuad(const Vertex (&corners)[4], const std::shared_ptr<Texture>& texture, const Rect* clip) {
    const bool clipped = clip != nullptr;
    // Only the last batch is tried: textures A, B, A make three batches, since joining the first
    // would draw the third quad too early.
    const bool joins = !_batches.empty() && _batches.back().texture == texture && _batches.back().clipped == clipped &&
                       (!clipped || _batches.back().clip == *clip);
    if (!joins) {
        Batch b;
        b.texture = texture;
        b.firstVertex = static_cast<int>(_vertices.size());
        b.clipped = clipped;
        if (clip) b.clip = *clip;
        _batches.push_back(std::move(b));
    }
    _vertices.insert(_vertices.end(), std::begin(corners), std::end(corners));
    _batches.back().vertexCount += 4;
}

}  // namespace Engine
