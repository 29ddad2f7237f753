#pragma once

#include <cstdint>
#include <memory>

#include "engine/Rendering/Texture.h"

namespace Engine {

enum class RenderTextureFormat { ARGB32, ARGBHalf, Default = ARGB32 };

struct RenderTextureDescriptor {
    int width = 0;             // pixels
    int height = 0;            // pixels
    int depthBufferBits = 0;   // 0, 16, 24 or 32
    RenderTextureFormat colorFormat = RenderTextureFormat::ARGB32;
    bool operator==(const RenderTextureDescriptor&) const = default;
};

// A texture cameras render into and blits read and write. The pixels live with the drawing backend;
// headless nothing is drawn, but every write is counted so a test can follow the data flow.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depthBufferBits, RenderTextureFormat format = RenderTextureFormat::ARGB32);
    explicit RenderTexture(const RenderTextureDescriptor& descriptor);
    ~RenderTexture() override;

    static constexpr int MaxSize = 16384;

    const RenderTextureDescriptor& Descriptor() const { return _descriptor; }
    int DepthBufferBits() const { return _descriptor.depthBufferBits; }

    // Creation happens on first use as well; Release frees the backend's storage (a later use
    // creates it again).
    bool Create();
    bool IsCreated() const { return _created; }
    void Release();

    // Cameras rendered into it plus blits that wrote it, since creation.
    int WriteCount() const { return _writeCount; }
    std::uint64_t LastWriteFrame() const { return _lastWriteFrame; }
    void RecordWrite();

    // Pool of temporary textures: a released one is handed out again for the same description.
    // Sizes below 1 are refused (error line, null).
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBufferBits = 0,
                                                       RenderTextureFormat format = RenderTextureFormat::ARGB32);
    static std::shared_ptr<RenderTexture> GetTemporary(const RenderTextureDescriptor& descriptor);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);  // not a temporary: warning
    static int TemporaryCount();       // textures in the pool
    static int TemporaryInUseCount();  // handed out and not yet released

    // The backend's own handles (the window backend keeps its frame buffer here).
    struct Native {
        unsigned frameBuffer = 0, colour = 0, depth = 0;
        unsigned owner = 0;  // which backend instance made them (0: none)
    };
    Native native;

private:
    RenderTextureDescriptor _descriptor;
    bool _created = false;
    int _writeCount = 0;
    std::uint64_t _lastWriteFrame = 0;
};

}  // namespace Engine
