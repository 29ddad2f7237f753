/*
 * Keeps enabled cameras in a registry, picks and orders them, and turns a camera's transform and
 * lens fields into the matrices behind its screen mapping. Enabling stamps a rising number, which
 * Main uses to choose among tagged cameras and AllCameras uses to break ties in depth. The
 * projection is built from the Safe getters, not the raw fields, so a NaN or a far plane in front
 * of the near one does not reach the matrix.
 */
#include "engine/Rendering/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/Objects/EnabledRegistry.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/RenderBackend.h"
#include "engine/Rendering/RenderPipeline.h"
#include "engine/Rendering/RenderTexture.h"
#include "engine/Rendering/Renderer.h"
#include "engine/Rendering/Screen.h"

namespace Engine {

namespace {
long long g_enableCounter = 0;

float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

void Camera::OnEnable() {
    // Enabling again takes a new, higher number, so a camera switched off and on goes behind its
    // equals.
    _enableOrder = ++g_enableCounter;
    EnabledRegistry<Camera>::Add(this);
}

void Camera::OnDisable() { EnabledRegistry<Camera>::Remove(this); }

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* c : EnabledRegistry<Camera>::All())
        if (c->CompareTag(MainCameraTag) && (!best || c->_enableOrder < best->_enableOrder)) best = c;
    return best;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> cameras = EnabledRegistry<Camera>::All();
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->_enableOrder < b->_enableOrder;
    });
    return cameras;
}


void Camera::Render() {
    // Handlers run before targetTexture is read, so a target they swap in is the one drawn to.
    RenderPipeline::BeginCameraRendering().Invoke(*this);
    RenderTexture* target = targetTexture.get();
    RenderBackend::Current().RenderCamera(*this, target);
    if (target) target->RecordWrite();
    ++_renderCount;
}

int Camera::PixelWidth() const { return targetTexture ? targetTexture->Width() : Screen::Width(); }
int Camera::PixelHeight() const { return targetTexture ? targetTexture->Height() : Screen::Height(); }
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(std::max(1, PixelHeight())); }

float Camera::SafeNear() const {
    const float n = Finite(nearClipPlane, 0.3f);
    return n > 0.001f ? n : 0.001f;
}

float Camera::SafeFar() const {
    const float f = Finite(farClipPlane, 1000.0f);
    // Keeps far beyond near: near 0.3 with far 0.1 gives 0.3 * 1.001 + 0.001 = 0.3013.
    return std::max(f, SafeNear() * 1.001f + 0.001f);
}

float Camera::SafeFieldOfView() const { return std::clamp(Finite(fieldOfView, 60.0f), 1.0f, 179.0f); }

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform* t = GetTransform();
    // Rigid inverse: the camera's scale does not stretch what it sees.
    const Quaternion inv = Quaternion::Inverse(t->Rotation());
    return Matrix4x4::Rotate(inv) * Matrix4x4::Translate(-t->Position());
}

Matrix4x4 Camera::ProjectionMatrix() const {
    return Matrix4x4::Perspective(SafeFieldOfView(), Aspect(), SafeNear(), SafeFar());
}

bool Camera::Sees(const Bounds& worldBounds, int layer) const {
    // The range test comes first because shifting by a negative count or by 32 and more is
    // undefined.
    if (layer < 0 || layer > 31 || !(cullingMask & (1u << layer))) return false;
    return GetFrustum().Intersects(worldBounds);
}

void Camera::Cull(std::vector<Renderer*>& visible) const {
    visible.clear();
    const Frustum f = GetFrustum();
    for (Renderer* r : Renderer::AllEnabled()) {
        if (r->forceRenderingOff) continue;
        const int layer = r->GetSceneObject()->Layer();
        if ((cullingMask & (1u << layer)) && f.Intersects(r->WorldBounds())) visible.push_back(r);
    }
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = ProjectionMatrix() * Vector4(view, 1.0f);
    // Keeps a point with zero clip.w from dividing by zero.
    const float w = std::fabs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    // Maps -1..1 to pixels: clip.x / w of 0.5 on a width of 800 gives 600. The z returned is
    // view-space depth in world units.
    return {(clip.x / w * 0.5f + 0.5f) * PixelWidth(), (clip.y / w * 0.5f + 0.5f) * PixelHeight(), view.z};
}

}  // namespace Engine
