#pragma once

#include <map>
#include <string>
#include <utility>

#include "content/Visuals/MeshBuilder.h"

namespace Engine {
class Transform;
}

namespace Content {

// Scenery gathered into square chunks of the world, one mesh each: few draw calls, and whole
// chunks that a camera can skip at once.
class SceneryChunks {
public:
    explicit SceneryChunks(float size = 160.0f) : _size(size) {}

    // The builder of the chunk holding the point (x, z), m.
    MeshBuilder& At(float x, float z);
    // One drawn object per chunk with anything in it, named "<name> <column>,<row>", under `parent`.
    void Emit(const std::string& name, Engine::Transform* parent) const;
    int TriangleCount() const;

private:
    float _size;  // m
    std::map<std::pair<int, int>, MeshBuilder> _chunks;
};

}  // namespace Content
