#pragma once

#include <memory>
#include <vector>

#include "engine/Core/Color.h"
#include "engine/Core/Matrix4x4.h"
#include "engine/Objects/Component.h"
#include "engine/Rendering/Frustum.h"

namespace Engine {

class Renderer;
class RenderTexture;

// Looks along its object's +Z. Every enabled camera on an active object renders once a frame, in
// order of `depth`, into its target texture or the window. Designer-set fields first.
class Camera : public Component {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;      // degrees, vertical
    float nearClipPlane = 0.3f;     // metres, > 0
    float farClipPlane = 1000.0f;   // metres, > nearClipPlane
    Color backgroundColor{0.49f, 0.68f, 0.90f, 1};  // cleared to before drawing: the sky
    float depth = 0.0f;             // lower depths render first
    unsigned cullingMask = ~0u;     // layers this camera draws and sees
    std::shared_ptr<RenderTexture> targetTexture;  // null: the window
    bool renderPostProcessing = false;

    // The first enabled camera on an active object tagged "MainCamera"; null when there is none.
    static Camera* Main();
    // Enabled cameras on active objects, by depth (equal depths in the order they were enabled).
    static std::vector<Camera*> AllCameras();

    // Renders now: the before-render callbacks, then the backend draws into the target.
    void Render();
    int RenderCount() const { return _renderCount; }  // renders since the camera was made

    // Target size, or the screen's when there is no target texture.
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // The camera's clip values made usable (near > 0, far > near, a field of view in 1..179) so a
    // bad value from content still gives a finite projection.
    float SafeNear() const;
    float SafeFar() const;
    float SafeFieldOfView() const;

    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;
    Matrix4x4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }
    Frustum GetFrustum() const { return Frustum::FromViewProjection(ViewProjectionMatrix()); }

    // Whether a box on `layer` is inside this camera's view (the one test both backends use).
    bool Sees(const Bounds& worldBounds, int layer) const;
    // The enabled renderers this camera sees (none forced off), in registration order: what it draws.
    void Cull(std::vector<Renderer*>& visible) const;

    // Pixel position of a world point: x, y from the bottom-left, z the distance along the view (m).
    Vector3 WorldToScreenPoint(const Vector3& world) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    int _renderCount = 0;
    long long _enableOrder = 0;
};

}  // namespace Engine
