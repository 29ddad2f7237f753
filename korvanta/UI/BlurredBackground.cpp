#include "korvanta/UI/BlurredBackground.h"

#include <algorithm>

#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Graphics.h"
#include "engine/Rendering/RenderTexture.h"
#include "engine/Rendering/Screen.h"
#include "engine/Rendering/Shader.h"
#include "engine/UI/RawImage.h"

namespace Korvanta {

BlurredBackground::BlurredBackground() : shaderProperty(Engine::Shader::PropertyToID("_offset")) {}

int BlurredBackground::DownSample() const { return std::max(downSample, 1); }

void BlurredBackground::Init() {
    UIComponent::Init();
    mainCamera = Engine::Camera::Main();
    downSampledHeight = Engine::Screen::Height() / DownSample();
    downSampledWidth = Engine::Screen::Width() / DownSample();
}

void BlurredBackground::Show() {
    UIComponent::Show();
    StopRoutine(_pendingSnapshot);
    _pendingSnapshot = StartRoutine(SnapshotAtEndOfFrame());
}

void BlurredBackground::Hide() {
    UIComponent::Hide();
    StopRoutine(_pendingSnapshot);
    ReleaseSnapshot();
}

Engine::Routine BlurredBackground::SnapshotAtEndOfFrame() {
    co_await Engine::WaitForEndOfFrame{};
    ReleaseSnapshot();
    renderTexture = TakeSnapshot();
    if (Engine::RawImage* image = uiImage.Get()) {
        image->SetTexture(renderTexture);
        image->SetEnabled(true);
    }
}

void BlurredBackground::ReleaseSnapshot() {
    if (Engine::RawImage* image = uiImage.Get(); image && renderTexture && image->GetTexture() == renderTexture) {
        image->SetTexture(nullptr);
        image->SetEnabled(false);
    }
    if (renderTexture) renderTexture->Release();
    renderTexture.reset();
}

std::shared_ptr<Engine::RenderTexture> BlurredBackground::TakeSnapshot() {
    const int w = std::max(downSampledWidth, 1), h = std::max(downSampledHeight, 1);
    auto snapshot = std::make_shared<Engine::RenderTexture>(w, h, 0, Engine::RenderTextureFormat::ARGB32);
    snapshot->SetName("BlurredBackground");
    auto cameraTexture = Engine::RenderTexture::GetTemporary(DownSample() * w, DownSample() * h, 16);
    auto work = Engine::RenderTexture::GetTemporary(snapshot->Descriptor());
    // A racing scene's views are set up before its track brings the camera: the main camera of the
    // moment stands in for one that was not there yet or has gone with its scene.
    if (!mainCamera.Get()) mainCamera = Engine::Camera::Main();
    if (Engine::Camera* camera = mainCamera.Get()) {
        camera->targetTexture = cameraTexture;
        camera->Render();
        camera->targetTexture = nullptr;
    }
    if (cameraTexture && work) Blur(*cameraTexture, *work, *snapshot);
    Engine::RenderTexture::ReleaseTemporary(cameraTexture);
    Engine::RenderTexture::ReleaseTemporary(work);
    return snapshot;
}

// Every pass is a full-screen copy through the blur material, the kernel spread by "_offset". The
// outputs alternate between the work texture and the snapshot, arranged so the last lands in the
// snapshot: with 4 passes the offsets are 1.5, 1.5, 2.5, 3.5.
void BlurredBackground::Blur(Engine::RenderTexture& source, Engine::RenderTexture& work, Engine::RenderTexture& snapshot) const {
    const int passes = std::max(blurPasses, 2);
    Engine::RenderTexture* written = passes % 2 == 1 ? &snapshot : &work;
    Engine::Shader::SetGlobalFloat(shaderProperty, 1.5f);
    Engine::Graphics::Blit(&source, written, blurMaterial.get());
    for (int pass = 2; pass <= passes; ++pass) {
        Engine::RenderTexture* next = written == &work ? &snapshot : &work;
        const float offset = pass == passes ? static_cast<float>(blurPasses) - 0.5f : static_cast<float>(pass) - 0.5f;
        Engine::Shader::SetGlobalFloat(shaderProperty, offset);
        Engine::Graphics::Blit(written, next, blurMaterial.get());
        written = next;
    }
}

}  // namespace Korvanta
