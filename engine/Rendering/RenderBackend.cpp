#include "engine/Rendering/RenderBackend.h"

namespace Engine {

namespace {
// Never destroyed: textures freed during static destruction still find a backend to tell.
std::unique_ptr<RenderBackend>& Installed() {
    static auto* backend = new std::unique_ptr<RenderBackend>(std::make_unique<HeadlessBackend>());
    return *backend;
}
}  // namespace

RenderBackend& RenderBackend::Current() { return *Installed(); }

void RenderBackend::Install(std::unique_ptr<RenderBackend> backend) {
    Installed() = backend ? std::move(backend) : std::make_unique<HeadlessBackend>();
}

}  // namespace Engine
