#include "engine/Rendering/RenderPipeline.h"

#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Renderer.h"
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
}

void RenderPipeline::VisibilityPass(const std::vector<Camera*>& cameras, std::vector<std::vector<Renderer*>>& visible) {
    visible.resize(cameras.size());
    std::vector<Frustum> frusta;
    frusta.reserve(cameras.size());
    for (size_t i = 0; i < cameras.size(); ++i) {
        visible[i].clear();
        frusta.push_back(cameras[i]->GetFrustum());
    }
    for (Renderer* r : Renderer::AllEnabled()) {
        const Bounds b = r->WorldBounds();
        const unsigned layerBit = 1u << r->GetSceneObject()->Layer();
        for (size_t i = 0; i < cameras.size(); ++i)
            if ((cameras[i]->cullingMask & layerBit) && frusta[i].Intersects(b)) visible[i].push_back(r);
    }
}

}  // namespace Engine
