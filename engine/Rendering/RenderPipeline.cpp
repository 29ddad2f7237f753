/*
 * Drives the frame's drawing: a hook registered during static initialisation runs RenderCameras in
 * the Render stage, where cameras go first so that the interface lands on top. The visibility pass
 * is separate and fills one list per camera, matched by index.
 */
#include "engine/Rendering/RenderPipeline.h"

#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/RenderBackend.h"
#include "engine/Rendering/Renderer.h"
#include "engine/Rendering/UIDrawList.h"
#include "engine/Rendering/UIRenderQueue.h"
#include "engine/Runtime/FrameLoop.h"

namespace Engine {

namespace {
const int g_renderHook = FrameLoop::AddHook(FrameStage::Render, 0, [] { RenderPipeline::RenderCameras(); }, "Cameras render");
}

Event<void(Camera&)>& RenderPipeline::BeginCameraRendering() {
    static Event<void(Camera&)> event;
    return event;
}

void RenderPipeline::RenderCameras() {
    for (Camera* camera : Camera::AllCameras()) camera->Render();
    RenderBackend& backend = RenderBackend::Current();
    // Cameras have already had their Render call here, so a backend without pixels skips only the
    // interface lists.
    if (!backend.DrawsPixels()) return;
    for (const auto& list : UIRenderQueue::ScreenLists()) backend.DrawScreenUI(*list);
}

void RenderPipeline::VisibilityPass(const std::vector<Camera*>& cameras, std::vector<std::vector<Renderer*>>& visible) {
    // Everything a test reads per camera sits in one small array, so the walk over thousands of
    // renderers only touches the renderers themselves.
    struct View {
        Frustum frustum;
        unsigned mask;
    };
    std::vector<View> views;
    views.reserve(cameras.size());
    // Lists from an earlier call are resized and cleared, not rebuilt, so the caller can reuse the
    // same vectors.
    visible.resize(cameras.size());
    for (size_t i = 0; i < cameras.size(); ++i) {
        visible[i].clear();
        views.push_back({cameras[i]->GetFrustum(), cameras[i]->cullingMask});
    }
    for (Renderer* r : Renderer::AllEnabled()) {
        if (r->forceRenderingOff) continue;
        const Bounds b = r->WorldBounds();
        // Layer 5 gives the bit 32, which a camera's mask must contain; the shift needs a layer
        // from 0 to 31.
        const unsigned layerBit = 1u << r->GetSceneObject()->Layer();
        for (size_t i = 0; i < views.size(); ++i)
            if ((views[i].mask & layerBit) && views[i].frustum.Intersects(b)) visible[i].push_back(r);
    }
}

}  // namespace Engine
