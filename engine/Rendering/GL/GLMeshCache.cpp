#include "engine/Rendering/GL/GLMeshCache.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/Rendering/GL/GLInstance.h"
#include "engine/Rendering/Mesh.h"
#include "engine/Rendering/Texture2D.h"

namespace Engine::GL {

namespace {
constexpr int FloatsPerVertex = 12;  // position 3, normal 3, colour 4, uv 2

void* Offset(size_t floats) { return reinterpret_cast<void*>(floats * sizeof(float)); }

void BindInstanceAttributes(unsigned instanceBuffer) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const GLsizei stride = sizeof(InstanceData);
    for (int column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(4 + column);
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, stride, Offset(column * 4));
        glVertexAttribDivisor(4 + column, 1);
    }
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, Offset(16));
    glVertexAttribDivisor(8, 1);
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, Offset(20));
    glVertexAttribDivisor(9, 1);
}
}  // namespace

GLMeshCache::~GLMeshCache() {
    for (auto& [key, entry] : _meshes) Free(entry);
    for (auto& [key, entry] : _textures) glDeleteTextures(1, &entry.id);
}

void GLMeshCache::Free(MeshEntry& entry) {
    glDeleteVertexArrays(1, &entry.gpu.vertexArray);
    glDeleteBuffers(1, &entry.vertexBuffer);
    glDeleteBuffers(1, &entry.indexBuffer);
    entry.gpu = {};
    entry.vertexBuffer = entry.indexBuffer = 0;
}

const GLMeshCache::GpuMesh* GLMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->TriangleCount() == 0) return nullptr;
    MeshEntry& entry = _meshes[mesh.get()];
    // Same address, different mesh: the old one died and its memory was reused.
    if (entry.gpu.vertexArray && entry.mesh.lock() != mesh) {
        Free(entry);
        entry.version = 0;
    }
    if (!entry.gpu.vertexArray) {
        entry.mesh = mesh;
        glGenVertexArrays(1, &entry.gpu.vertexArray);
        glGenBuffers(1, &entry.vertexBuffer);
        glGenBuffers(1, &entry.indexBuffer);
        glBindVertexArray(entry.gpu.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
        const GLsizei stride = FloatsPerVertex * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(3));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(6));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, Offset(10));
        BindInstanceAttributes(_instanceBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
        glBindVertexArray(0);
        entry.version = mesh->Version() + 1;  // forces the first upload
    }
    if (entry.version != mesh->Version()) Upload(*mesh, entry);
    return &entry.gpu;
}

void GLMeshCache::Upload(const Mesh& mesh, MeshEntry& entry) {
    const auto& v = mesh.Vertices();
    const auto& n = mesh.Normals();
    const auto& c = mesh.Colors();
    const auto& uv = mesh.Uv();
    std::vector<float> data(v.size() * FloatsPerVertex);
    for (size_t i = 0; i < v.size(); ++i) {
        float* d = &data[i * FloatsPerVertex];
        const Vector3 normal = i < n.size() ? n[i] : Vector3::up();
        const Color colour = i < c.size() ? c[i] : Color::white();
        const Vector2 tex = i < uv.size() ? uv[i] : Vector2();
        d[0] = v[i].x; d[1] = v[i].y; d[2] = v[i].z;
        d[3] = normal.x; d[4] = normal.y; d[5] = normal.z;
        d[6] = colour.r; d[7] = colour.g; d[8] = colour.b; d[9] = colour.a;
        d[10] = tex.x; d[11] = tex.y;
    }
    std::vector<std::uint32_t> indices(mesh.Triangles().begin(), mesh.Triangles().end());
    glBindVertexArray(entry.gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
    entry.gpu.indexCount = static_cast<int>(indices.size());
    entry.version = mesh.Version();
    ++_uploadsLastFrame;
}

unsigned GLMeshCache::Texture(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return 0;
    TextureEntry& entry = _textures[texture.get()];
    if (entry.id && entry.texture.lock() != texture) {
        glDeleteTextures(1, &entry.id);
        entry.id = 0;
    }
    if (!entry.id) {
        entry.texture = texture;
        glGenTextures(1, &entry.id);
        entry.version = 0;
    }
    if (entry.version != texture->Version()) {
        std::vector<std::uint8_t> rgba;
        rgba.reserve(texture->GetPixels().size() * 4);
        auto byte = [](float f) { return static_cast<std::uint8_t>(f <= 0 ? 0 : f >= 1 ? 255 : f * 255.0f + 0.5f); };
        for (const Color& p : texture->GetPixels()) {
            rgba.push_back(byte(p.r));
            rgba.push_back(byte(p.g));
            rgba.push_back(byte(p.b));
            rgba.push_back(byte(p.a));
        }
        glBindTexture(GL_TEXTURE_2D, entry.id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        entry.version = texture->Version();
    }
    return entry.id;
}

void GLMeshCache::Collect() {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (it->second.mesh.expired()) {
            Free(it->second);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine::GL
