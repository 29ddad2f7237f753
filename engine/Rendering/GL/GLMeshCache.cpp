/*
 * Keeps one GPU copy of meshes and images alive for as long as the objects they were made from.
 * Lookups go by the object's address, and a weak pointer beside each entry tells whether that
 * address still belongs to the same object. A mesh passes from Get to Refresh, which picks by
 * content hash whether to keep, share, refill or make buffers, and Upload fills them. Both Texture
 * overloads go through EntryFor and upload when the version differs. Collect sweeps out the
 * entries of dead objects. Everything here needs the GL context that made the names to be current.
 */
#include "engine/Rendering/GL/GLMeshCache.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/Objects/Mesh.h"
#include "engine/Rendering/AlphaTexture.h"
#include "engine/Rendering/GL/GLInstance.h"
#include "engine/Rendering/Texture2D.h"

namespace Engine::GL {

namespace {
// Upload writes this layout and the Buffers constructor describes it to GL, so the two change
// together. One vertex is 48 bytes, with the uv starting at float 10, byte 40.
constexpr int FloatsPerVertex = 12;  // position 3, normal 3, colour 4, uv 2

// GL takes a byte offset into the bound buffer in the guise of a pointer: Offset(3) is 12 bytes.
void* Offset(size_t floats) { return reinterpret_cast<void*>(floats * sizeof(float)); }

// Records into whichever vertex array is bound, so the caller binds one first. The locations must
// match LitVertex and DepthVertex.
void BindInstanceAttributes(unsigned instanceBuffer) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const GLsizei stride = sizeof(InstanceData);
    // A mat4 attribute takes four locations, one per column, here 4 to 7. The divisor of 1 steps
    // the data once per drawn copy instead of once per vertex.
    for (int column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(4 + column);
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, stride, Offset(column * 4));
        glVertexAttribDivisor(4 + column, 1);
    }
    // The tint lies behind the 16 floats of the matrix and the emission behind the tint, at 20,
    // following the member order of InstanceData.
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, Offset(16));
    glVertexAttribDivisor(8, 1);
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, Offset(20));
    glVertexAttribDivisor(9, 1);
}


// 64-bit FNV-1a over everything that is uploaded; equal content, equal hash.
template <class T>
void HashInto(std::uint64_t& h, const std::vector<T>& values) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
    const size_t n = values.size() * sizeof(T);
    for (size_t i = 0; i < n; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    // Mixing in the length marks where one array ends. Without it, bytes moved from the end of one
    // array to the start of the next would give the same hash.
    h ^= n;
    h *= 1099511628211ull;
}

// Must cover each array that Upload reads: Refresh takes an equal hash to mean that nothing needs
// uploading.
std::uint64_t ContentHash(const Mesh& mesh) {
    std::uint64_t h = 14695981039346656037ull;
    HashInto(h, mesh.Vertices());
    HashInto(h, mesh.Normals());
    HashInto(h, mesh.Colors());
    HashInto(h, mesh.Uv());
    HashInto(h, mesh.Triangles());
    return h;
}
}  // namespace

// GL notes the buffer bound to GL_ARRAY_BUFFER at each glVertexAttribPointer call, so the vertex
// buffer's attributes are set before BindInstanceAttributes binds another buffer.
GLMeshCache::Buffers::Buffers(unsigned instanceBuffer) {
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    const GLsizei stride = FloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(3));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(6));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, Offset(10));
    BindInstanceAttributes(instanceBuffer);
    // The index buffer binding is part of the vertex array's state, so it is made while the array
    // is bound. Upload and draws then reach the indices by binding the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBindVertexArray(0);
}

// Runs when the last mesh entry sharing these buffers lets go. The instance buffer is only
// referred to and is not deleted here.
GLMeshCache::Buffers::~Buffers() {
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
}

GLMeshCache::~GLMeshCache() {
    // Dropping the entries frees the shared buffers through their destructor, as _byContent holds
    // only weak pointers. Texture names are plain numbers and need the explicit loop.
    _meshes.clear();
    for (auto& [key, entry] : _textures) glDeleteTextures(1, &entry.id);
}

// Meshes of equal content get the same pointer, which lets a caller group them. It points into the
// shared buffers, so it should not be kept across a later Get or Collect, which may release them.
const GLMeshCache::GpuMesh* GLMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->TriangleCount() == 0) return nullptr;
    MeshEntry& entry = _meshes[mesh.get()];
    // Same address, different mesh: the old one died and its memory was reused.
    if (entry.buffers && entry.mesh.lock() != mesh) entry = MeshEntry{};
    if (!entry.buffers || entry.version != mesh->Version()) {
        entry.mesh = mesh;
        Refresh(*mesh, entry);
    }
    return &entry.buffers->gpu;
}

// Tries the cheapest way first: keep the buffers if the content is unchanged, join another mesh's
// buffers if they hold it, and only then upload. If A and B share buffers and A is deformed,
// use_count is 2, so A gets new buffers and B's stay as they were. If A is alone, its buffers are
// refilled and their old hash leaves the table, since it no longer describes them.
void GLMeshCache::Refresh(const Mesh& mesh, MeshEntry& entry) {
    entry.version = mesh.Version();
    const std::uint64_t hash = ContentHash(mesh);
    if (entry.buffers && entry.buffers->contentHash == hash) return;
    if (auto it = _byContent.find(hash); it != _byContent.end()) {
        if (auto shared = it->second.lock()) {
            entry.buffers = std::move(shared);
            return;
        }
    }
    // Buffers no other mesh uses are filled again in place; shared ones are left to the others.
    if (!entry.buffers || entry.buffers.use_count() > 1) entry.buffers = std::make_shared<Buffers>(_instanceBuffer);
    else _byContent.erase(entry.buffers->contentHash);
    Upload(mesh, *entry.buffers);
    entry.buffers->contentHash = hash;
    // Held weakly, so the table neither keeps buffers alive nor raises the use_count tested above.
    _byContent[hash] = entry.buffers;
}

void GLMeshCache::Upload(const Mesh& mesh, Buffers& buffers) {
    const auto& v = mesh.Vertices();
    const auto& n = mesh.Normals();
    const auto& c = mesh.Colors();
    const auto& uv = mesh.Uv();
    std::vector<float> data(v.size() * FloatsPerVertex);
    for (size_t i = 0; i < v.size(); ++i) {
        float* d = &data[i * FloatsPerVertex];
        // Normals, colours and uvs may be shorter than the positions; the gaps are filled with up,
        // white and the default Vector2, so each vertex is complete.
        const Vector3 normal = i < n.size() ? n[i] : Vector3::up();
        const Color colour = i < c.size() ? c[i] : Color::white();
        const Vector2 tex = i < uv.size() ? uv[i] : Vector2();
        d[0] = v[i].x; d[1] = v[i].y; d[2] = v[i].z;
        d[3] = normal.x; d[4] = normal.y; d[5] = normal.z;
        d[6] = colour.r; d[7] = colour.g; d[8] = colour.b; d[9] = colour.a;
        d[10] = tex.x; d[11] = tex.y;
    }
    std::vector<std::uint32_t> indices(mesh.Triangles().begin(), mesh.Triangles().end());
    // Binding the vertex array also brings in its index buffer for the second glBufferData.
    // GL_ARRAY_BUFFER is not part of that state and is bound by itself.
    glBindVertexArray(buffers.gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
    // Counts indices, not triangles: two triangles give 6.
    buffers.gpu.indexCount = static_cast<int>(indices.size());
    ++_uploadsLastFrame;
}

GLMeshCache::TextureEntry& GLMeshCache::EntryFor(const std::shared_ptr<const Engine::Texture>& texture) {
    TextureEntry& entry = _textures[texture.get()];
    // Same address, different image: the old one died and its memory was reused.
    if (entry.id && entry.texture.lock() != texture) {
        glDeleteTextures(1, &entry.id);
        // Clearing the name sends the entry through the block below, so the new image starts
        // without the dead one's version or mipmap flag.
        entry.id = 0;
    }
    if (!entry.id) {
        entry.texture = texture;
        glGenTextures(1, &entry.id);
        entry.version = 0;
        entry.mipmapped = false;
    }
    return entry;
}

// Acts on the texture bound to the active unit. The mipmapped filter needs a full chain of levels,
// as GL treats a texture without one as incomplete, so glGenerateMipmap comes first.
void GLMeshCache::SetFilters(bool mipmapped) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

unsigned GLMeshCache::Texture(const std::shared_ptr<Texture2D>& texture, bool mipmapped) {
    if (!texture) return 0;
    TextureEntry& entry = EntryFor(texture);
    const bool upload = entry.version != texture->Version();
    if (upload) {
        std::vector<std::uint8_t> rgba;
        rgba.reserve(texture->GetPixels().size() * 4);
        // Clamps to 0..1 and rounds to the nearest byte: 0.5 becomes 128.
        auto byte = [](float f) { return static_cast<std::uint8_t>(f <= 0 ? 0 : f >= 1 ? 255 : f * 255.0f + 0.5f); };
        for (const Color& p : texture->GetPixels()) {
            rgba.push_back(byte(p.r));
            rgba.push_back(byte(p.g));
            rgba.push_back(byte(p.b));
            rgba.push_back(byte(p.a));
        }
        glBindTexture(GL_TEXTURE_2D, entry.id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        entry.version = texture->Version();
    }
    // An image first drawn in the scene and then in the interface gains its mipmaps then.
    if (upload || (mipmapped && !entry.mipmapped)) {
        glBindTexture(GL_TEXTURE_2D, entry.id);
        // Once set, the flag stays, even when a later caller asks without mipmaps. A new upload
        // replaces only level 0, so the smaller levels are then made again.
        entry.mipmapped = entry.mipmapped || mipmapped;
        if (entry.mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
        SetFilters(entry.mipmapped);
    }
    return entry.id;
}

unsigned GLMeshCache::Texture(const std::shared_ptr<AlphaTexture>& texture) {
    if (!texture) return 0;
    TextureEntry& entry = EntryFor(texture);
    if (entry.version != texture->Version()) {
        glBindTexture(GL_TEXTURE_2D, entry.id);
        // Rows are packed at one byte per pixel, while GL's default expects each to start on a
        // multiple of 4 bytes: a row 5 pixels wide would be read as 8. The default is put back
        // below for other uploads.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture->Width(), texture->Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     texture->Pixels().data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glGenerateMipmap(GL_TEXTURE_2D);
        SetFilters(true);
        entry.mipmapped = true;
        entry.version = texture->Version();
    }
    return entry.id;
}

// Meshes go first: erasing them may release the last hold on buffers, whose weak pointers in
// _byContent then count as expired in the same pass.
void GLMeshCache::Collect() {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (it->second.mesh.expired()) it = _meshes.erase(it);
        else ++it;
    }
    for (auto it = _byContent.begin(); it != _byContent.end();) {
        if (it->second.expired()) it = _byContent.erase(it);
        else ++it;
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
