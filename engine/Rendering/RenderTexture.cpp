/*
 * Tracks the state of render textures and lends temporary ones from a shared pool. Descriptors
 * pass through Checked before they are stored or compared, so pool lookups match on corrected
 * values. Create only sets a flag, while Release has the backend give up its storage. The pool
 * holds its own reference to each texture, so a returned one stays alive for reuse until the reset
 * hook clears the pool.
 */
#include "engine/Rendering/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Rendering/RenderBackend.h"
#include "engine/Runtime/EngineReset.h"
#include "engine/Runtime/Time.h"

namespace Engine {

namespace {
struct PoolEntry {
    std::shared_ptr<RenderTexture> texture;
    bool inUse = false;
};
std::vector<PoolEntry>& Pool() {
    static std::vector<PoolEntry> pool;
    return pool;
}
const int g_resetHook = RegisterResetHook([] { Pool().clear(); });

// Returns a corrected copy: a width of 0 becomes 1, a width of 20000 becomes 16384 and a depth of
// 20 bits becomes 24, each with an error line.
RenderTextureDescriptor Checked(RenderTextureDescriptor d) {
    auto fix = [](int& v, const char* what) {
        if (v >= 1 && v <= RenderTexture::MaxSize) return;
        int fixed = std::clamp(v, 1, RenderTexture::MaxSize);
        Log::Error("RenderTexture: " + std::string(what) + " " + std::to_string(v) + " is outside 1.." +
                   std::to_string(RenderTexture::MaxSize) + ", using " + std::to_string(fixed));
        v = fixed;
    };
    fix(d.width, "width");
    fix(d.height, "height");
    if (d.depthBufferBits != 0 && d.depthBufferBits != 16 && d.depthBufferBits != 24 && d.depthBufferBits != 32) {
        Log::Error("RenderTexture: depth buffer of " + std::to_string(d.depthBufferBits) + " bits, using 24");
        d.depthBufferBits = 24;
    }
    return d;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBufferBits, RenderTextureFormat format)
    : RenderTexture(RenderTextureDescriptor{width, height, depthBufferBits, format}) {}

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor) : _descriptor(Checked(descriptor)) {
    _width = _descriptor.width;
    _height = _descriptor.height;
}

RenderTexture::~RenderTexture() { Release(); }

bool RenderTexture::Create() {
    // The flag is what lets Release go on to the backend later.
    _created = true;
    return true;
}

void RenderTexture::Release() {
    // The destructor comes through here too, so a texture never created or already released stops
    // before reaching the backend.
    if (!_created) return;
    RenderBackend::Current().ReleaseTexture(*this);
    native = {};
    _created = false;
}

void RenderTexture::RecordWrite() {
    Create();
    // Release resets neither this count nor the last write frame, so both run on when the texture
    // is created again.
    ++_writeCount;
    _lastWriteFrame = static_cast<std::uint64_t>(Time::FrameCount());
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBufferBits,
                                                           RenderTextureFormat format) {
    return GetTemporary(RenderTextureDescriptor{width, height, depthBufferBits, format});
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(const RenderTextureDescriptor& descriptor) {
    // Tested before Checked runs, which would turn a size of 0 into 1 and hand out a texture
    // instead of refusing.
    if (descriptor.width < 1 || descriptor.height < 1) {
        Log::Error("RenderTexture.GetTemporary: size " + std::to_string(descriptor.width) + "x" +
                   std::to_string(descriptor.height) + " is not drawable");
        return nullptr;
    }
    // Pool entries hold corrected descriptors, so the request is corrected first: asking for
    // 20000x10 can then find a free 16384x10 entry.
    const RenderTextureDescriptor wanted = Checked(descriptor);
    for (PoolEntry& e : Pool()) {
        // The whole descriptor has to match; a larger free texture is not used instead. A reused
        // texture keeps its earlier write count.
        if (!e.inUse && e.texture->Descriptor() == wanted) {
            e.inUse = true;
            return e.texture;
        }
    }
    auto texture = std::make_shared<RenderTexture>(wanted);
    texture->SetName("TempBuffer " + std::to_string(Pool().size()));
    Pool().push_back({texture, true});
    return texture;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return;
    for (PoolEntry& e : Pool()) {
        // Compared by identity, so an equal-looking texture made outside the pool gets the warning
        // below, as does one borrowed before a reset emptied the pool.
        if (e.texture == texture) {
            e.inUse = false;
            return;
        }
    }
    Log::Warning("RenderTexture.ReleaseTemporary: '" + texture->GetName() + "' is not a temporary texture");
}

int RenderTexture::TemporaryCount() { return static_cast<int>(Pool().size()); }

int RenderTexture::TemporaryInUseCount() {
    return static_cast<int>(std::count_if(Pool().begin(), Pool().end(), [](const PoolEntry& e) { return e.inUse; }));
}

}  // namespace Engine
