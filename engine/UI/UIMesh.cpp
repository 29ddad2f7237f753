/*
 * Collects quads as four vertices each in one flat list, with runs marking which stretch uses
 * which texture.
 */
#include "engine/UI/UIMesh.h"

#include <iterator>

#include "engine/Rendering/AlphaTexture.h"

namespace Engine {

void UIMesh::Clear() {
    _vertices.clear();
    _runs.clear();
}

void UIMesh::AddQuad(const Rect& r, const Rect& uv, const Color& color, const std::shared_ptr<Texture>& texture) {
    const Vertex corners[4] = {
        {{r.XMin(), r.YMin(), 0}, {uv.x, uv.y}, color},
        {{r.XMin(), r.YMax(), 0}, {uv.x, uv.y + uv.height}, color},
        {{r.XMax(), r.YMax(), 0}, {uv.x + uv.width, uv.y + uv.height}, color},
        {{r.XMax(), r.YMin(), 0}, {uv.x + uv.width, uv.y}, color},
    };
    AddQuad(corners, texture);
}

void UIMesh::AddQuad(const Vertex (&corners)[4], const std::shared_ptr<Texture>& texture) {
    // Only the last run is compared, which keeps drawing order: textures A, A, B, A make three
    // runs.
    if (_runs.empty() || _runs.back().texture != texture) {
        Run run;
        run.texture = texture;
        run.coverage = dynamic_cast<const AlphaTexture*>(texture.get()) != nullptr;
        // Taken before the corners are appended, so it points at this quad's first vertex.
        run.firstVertex = static_cast<int>(_vertices.size());
        _runs.push_back(std::move(run));
    }
    _vertices.insert(_vertices.end(), std::begin(corners), std::end(corners));
    _runs.back().vertexCount += 4;
}

}  // namespace Engine
