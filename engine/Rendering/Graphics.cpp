/*
 * Each accepted blit is noted in a bounded log and then passed to the current render backend.
 */
#include "engine/Rendering/Graphics.h"

#include "engine/Core/Log.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/RenderBackend.h"
#include "engine/Rendering/RenderTexture.h"
#include "engine/Rendering/Shader.h"
#include "engine/Runtime/EngineReset.h"

namespace Engine {

namespace {
// A local static is built on first use, so the log exists even when another file's static
// initialisation reaches it early.
std::vector<Graphics::BlitRecord>& Log_() {
    static std::vector<Graphics::BlitRecord> log;
    return log;
}
const int g_resetHook = RegisterResetHook([] { Graphics::ClearBlitLog(); });

// The floats the blit shaders read; recorded so a test sees what each pass was given.
const char* const kBlitFloats[] = {"_offset"};
}  // namespace

void Graphics::Blit(const Texture* source, RenderTexture* destination, const Material* material) {
    if (!source) {
        Log::Error("Graphics.Blit: no source texture");
        return;
    }
    // The record keeps bare pointers for comparison only, as the textures may die before the log
    // is cleared. Floats are copied now because a later pass may change them.
    BlitRecord record{source, destination, material ? material->GetName() : std::string(), {}};
    for (const char* name : kBlitFloats) record.globalFloats.emplace_back(name, Shader::GetGlobalFloat(name));
    auto& log = Log_();
    // Dropping the oldest first keeps the log at 256 records or fewer.
    if (log.size() >= MaxRecords) log.erase(log.begin());
    log.push_back(std::move(record));

    RenderBackend::Current().Blit(source, destination, material);
    // A null destination is the window, which has no write to record.
    if (destination) destination->RecordWrite();
}

const std::vector<Graphics::BlitRecord>& Graphics::BlitLog() { return Log_(); }
void Graphics::ClearBlitLog() { Log_().clear(); }

}  // namespace Engine
