/*
 * Draws a whole interface list from one vertex upload, then one indexed call per batch with that
 * batch's texture, shader mode and clip rectangle. The index buffer holds a fixed pattern for
 * quads of four vertices and only grows, so it is shared by all lists. Build must have succeeded
 * before Draw. Draw leaves scissor and blending off and depth writes on, but the depth test and
 * face culling stay as it set them.
 */
#include "engine/Rendering/GL/GLQuadRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

#include "engine/Rendering/AlphaTexture.h"
#include "engine/Rendering/GL/GLMeshCache.h"
#include "engine/Rendering/GL/GLRenderTargets.h"
#include "engine/Rendering/GL/GLShaderSources.h"
#include "engine/Rendering/RenderTexture.h"
#include "engine/Rendering/Texture2D.h"
#include "engine/Rendering/UIDrawList.h"

namespace Engine::GL {

namespace {

using Vertex = UIDrawList::Vertex;

// Takes bytes, as offsetof gives them.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

// GL name and shader mode (0 none, 1 image, 2 coverage) of a batch's texture.
std::pair<unsigned, int> Bind(const std::shared_ptr<Texture>& texture, GLMeshCache& textures, unsigned owner) {
    // Only looks the texture up; the binding itself is done in Draw. A batch without a texture is
    // drawn in its vertex colours.
    if (!texture) return {0, 0};
    if (auto image = std::dynamic_pointer_cast<Texture2D>(texture)) return {textures.Texture(image, true), 1};
    if (auto mask = std::dynamic_pointer_cast<AlphaTexture>(texture)) return {textures.Texture(mask), 2};
    // A render texture is sampled through its colour attachment, like an ordinary image.
    if (auto target = std::dynamic_pointer_cast<RenderTexture>(texture))
        return {RenderTargets::Ensure(*target, owner) ? target->native.colour : 0u, 1};
    return {0, 0};
}

}  // namespace

// GL ignores the name 0 in these calls, which is what the members hold until Build makes the
// objects.
GLQuadRenderer::~GLQuadRenderer() {
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

bool GLQuadRenderer::Build(std::string& error) {
    // The program comes first, so a shader that fails leaves no buffers or vertex array behind.
    if (!_program.Build("interface", ShaderSources::InterfaceVertex, ShaderSources::InterfaceFragment, error)) return false;
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    // Four bytes per colour, normalised on the way in: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), Offset(offsetof(Vertex, colour)));
    // Stored in the vertex array, so EnsureIndices and Draw need to bind only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBindVertexArray(0);
    return true;
}

// Grows to at least double, and at least 1024 quads, so that slowly growing lists do not rebuild
// it each time. With 1024 quads indexed, a request for 1500 makes 2048.
void GLQuadRenderer::EnsureIndices(int quads) {
    if (quads <= _indexedQuads) return;
    const int count = std::max(quads, std::max(1024, _indexedQuads * 2));
    _indices.resize(static_cast<size_t>(count) * 6);
    for (int q = 0; q < count; ++q) {
        const unsigned v = static_cast<unsigned>(q) * 4;
        // Two triangles sharing the diagonal from the first to the third corner. Quad 2 starts at
        // vertex 8 and gives 8, 9, 10 and 8, 10, 11. The corners must therefore be listed in order
        // around the quad.
        const unsigned quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
        std::copy(std::begin(quad), std::end(quad), _indices.begin() + static_cast<std::ptrdiff_t>(q) * 6);
    }
    glBindVertexArray(_vertexArray);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(unsigned)), _indices.data(),
                 GL_STATIC_DRAW);
    _indexedQuads = count;
}

int GLQuadRenderer::Draw(const UIDrawList& list, const Matrix4x4& viewProjection, int width, int height,
                         GLMeshCache& textures, unsigned backendOwner) {
    if (list.Empty()) return 0;
    const bool screen = list.space == UIDrawList::Space::Screen;
    glBindVertexArray(_vertexArray);
    EnsureIndices(list.QuadCount());
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size() * sizeof(Vertex)), list.Vertices().data(),
                 GL_STREAM_DRAW);

    _program.Use();
    // Pixels from the bottom-left corner straight onto the grid: pixel (x, y) is covered by x..x+1.
    const Matrix4x4 pixels = Matrix4x4::Ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    glUniformMatrix4fv(_program.Uniform("uViewProjection"), 1, GL_FALSE, (screen ? pixels : viewProjection).Data());
    glUniform1i(_program.Uniform("uTexture"), 0);
    // The cache uploads to and the loop binds on the active unit, which must be the unit 0 that
    // uTexture reads.
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (screen) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // Blended quads test against the scene but leave its depth alone, so they cannot hide one
        // another; list order decides which lies on top.
        glDepthMask(GL_FALSE);
    }

    int calls = 0;
    for (const UIDrawList::Batch& batch : list.Batches()) {
        if (batch.vertexCount <= 0) continue;
        const auto [id, mode] = Bind(batch.texture, textures, backendOwner);
        // Name 0 forces mode 0, so the shader does not sample when there is no texture.
        glUniform1i(_program.Uniform("uMode"), id ? mode : 0);
        glBindTexture(GL_TEXTURE_2D, id);
        if (screen && batch.clipped) {
            // Rounds outwards to whole pixels so partly covered edge pixels are kept: 10.3 to 20.6
            // becomes 10 to 21, a width of 11. An inverted rectangle gets size 0 and shows
            // nothing, where GL would reject a negative size.
            const int x0 = static_cast<int>(std::floor(batch.clip.XMin())), y0 = static_cast<int>(std::floor(batch.clip.YMin()));
            const int x1 = static_cast<int>(std::ceil(batch.clip.XMax())), y1 = static_cast<int>(std::ceil(batch.clip.YMax()));
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // Turns vertices into indices, four to six. A batch of 8 vertices from vertex 8 starts at
        // index 12 and draws 12 indices. Batches must start on a multiple of four.
        const size_t firstIndex = static_cast<size_t>(batch.firstVertex / 4) * 6;
        glDrawElements(GL_TRIANGLES, batch.vertexCount / 4 * 6, GL_UNSIGNED_INT, Offset(firstIndex * sizeof(unsigned)));
        ++calls;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // Depth clears obey this mask too, so leaving it off would also stop a later clear of the
    // depth buffer.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return calls;
}

}  // namespace Engine::GL
