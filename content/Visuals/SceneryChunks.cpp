/*
 * Sorts scenery by its place on the ground into one MeshBuilder per square, then turns the filled
 * squares into painted objects.
 */
#include "content/Visuals/SceneryChunks.h"

#include <cmath>

#include "content/Visuals/SceneVisuals.h"

namespace Content {

// Floor, not a plain cast, keeps squares equal across zero: with size 160, x = -10 gives -1 and x
// = 10 gives 0. The builder is created on first request.
MeshBuilder& SceneryChunks::At(float x, float z) {
    return _chunks[{static_cast<int>(std::floor(x / _size)), static_cast<int>(std::floor(z / _size))}];
}

void SceneryChunks::Emit(const std::string& name, Engine::Transform* parent) const {
    for (const auto& [key, mesh] : _chunks) {
        // A chunk that was asked for but got no faces would build a null mesh.
        if (mesh.Empty()) continue;
        const std::string chunk = name + " " + std::to_string(key.first) + "," + std::to_string(key.second);
        SceneVisuals::AddPainted(chunk, mesh.Build(chunk), parent);
    }
}

int SceneryChunks::TriangleCount() const {
    int n = 0;
    for (const auto& entry : _chunks) n += entry.second.TriangleCount();
    return n;
}

}  // namespace Content
