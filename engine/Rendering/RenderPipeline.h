#pragma once

#include <vector>

#include "engine/Core/Event.h"

namespace Engine {

class Camera;
class Renderer;

// The frame's render step and the hooks into it.
class RenderPipeline {
public:
    // Raised before each camera renders, whether by the frame or by Camera::Render.
    static Event<void(Camera&)>& BeginCameraRendering();

    // Every enabled camera renders, by depth, then the interface's screen lists are drawn over the
    // window (the frame's render step).
    static void RenderCameras();

    // Visibility of every enabled renderer for each camera, bounds taken once per renderer:
    // visible[i] lists what cameras[i] sees. What the window draws and what IsVisible answers.
    static void VisibilityPass(const std::vector<Camera*>& cameras, std::vector<std::vector<Renderer*>>& visible);
};

}  // namespace Engine
