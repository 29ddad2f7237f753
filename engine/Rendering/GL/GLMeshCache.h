#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Engine {
class AlphaTexture;
class Mesh;
class Texture;
class Texture2D;
}

namespace Engine::GL {

// The GPU copies of meshes and images. Meshes with the same content share one copy, so that the
// same part on many cars is drawn in one instanced call even though each car owns its meshes. A
// mesh is uploaded again when its Version moves on and its content with it (damage deforms meshes
// every frame); the buffer is re-specified whole so the driver can hand out fresh storage instead of
// waiting for draws still reading the old one. Window backend only.
class GLMeshCache {
public:
    struct GpuMesh {
        unsigned vertexArray = 0;
        int indexCount = 0;
    };

    // `instanceBuffer` is bound to every vertex array for the per-instance attributes.
    explicit GLMeshCache(unsigned instanceBuffer) : _instanceBuffer(instanceBuffer) {}
    ~GLMeshCache();
    GLMeshCache(const GLMeshCache&) = delete;
    GLMeshCache& operator=(const GLMeshCache&) = delete;

    // Null for a mesh with nothing to draw.
    const GpuMesh* Get(const std::shared_ptr<Mesh>& mesh);
    // 0 when none. Mipmapped images keep their edges smooth drawn much smaller than their size
    // (interface sprites at 640x360).
    unsigned Texture(const std::shared_ptr<Texture2D>& texture, bool mipmapped = false);
    // Coverage in the red channel, mipmapped.
    unsigned Texture(const std::shared_ptr<AlphaTexture>& texture);
    // Frees what belongs to meshes and images that no longer exist.
    void Collect();
    int UploadsLastFrame() const { return _uploadsLastFrame; }
    void BeginFrame() { _uploadsLastFrame = 0; }

private:
    struct Buffers {
        GpuMesh gpu;
        unsigned vertexBuffer = 0, indexBuffer = 0;
        std::uint64_t contentHash = 0;
        Buffers(unsigned instanceBuffer);
        ~Buffers();
        Buffers(const Buffers&) = delete;
        Buffers& operator=(const Buffers&) = delete;
    };
    struct MeshEntry {
        std::weak_ptr<Mesh> mesh;
        std::uint64_t version = 0;
        std::shared_ptr<Buffers> buffers;
    };
    struct TextureEntry {
        std::weak_ptr<const Engine::Texture> texture;
        std::uint64_t version = 0;
        unsigned id = 0;
        bool mipmapped = false;
    };
    // The entry of a live image, its GL name made; the caller uploads when the version moved on.
    TextureEntry& EntryFor(const std::shared_ptr<const Engine::Texture>& texture);
    static void SetFilters(bool mipmapped);
    void Refresh(const Mesh& mesh, MeshEntry& entry);
    void Upload(const Mesh& mesh, Buffers& buffers);

    unsigned _instanceBuffer;
    std::unordered_map<const Mesh*, MeshEntry> _meshes;
    std::unordered_map<std::uint64_t, std::weak_ptr<Buffers>> _byContent;
    std::unordered_map<const Engine::Texture*, TextureEntry> _textures;
    int _uploadsLastFrame = 0;
};

}  // namespace Engine::GL
