#pragma once

#include <string>
#include <vector>

#include "engine/Core/Matrix4x4.h"
#include "engine/Rendering/GL/GLProgram.h"

namespace Engine {
class UIDrawList;
}

namespace Engine::GL {

class GLMeshCache;

// Draws the interface's quad lists: blended, both faces, one call per batch. Window backend only;
// needs a current OpenGL 3.3 core context.
class GLQuadRenderer {
public:
    GLQuadRenderer() = default;
    GLQuadRenderer(const GLQuadRenderer&) = delete;
    GLQuadRenderer& operator=(const GLQuadRenderer&) = delete;
    ~GLQuadRenderer();

    bool Build(std::string& error);
    // Draws into the bound frame buffer of `width` x `height` pixels. Screen lists ignore
    // `viewProjection` and use the pixel grid; world lists keep the depth test, without writing depth.
    // Answers the draw calls made.
    int Draw(const UIDrawList& list, const Matrix4x4& viewProjection, int width, int height, GLMeshCache& textures,
             unsigned backendOwner);

private:
    void EnsureIndices(int quads);

    GLProgram _program;
    unsigned _vertexArray = 0, _vertexBuffer = 0, _indexBuffer = 0;
    int _indexedQuads = 0;
    std::vector<unsigned> _indices;
};

}  // namespace Engine::GL
