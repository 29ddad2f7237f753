#pragma once

#include <memory>
#include <string>

#include "engine/Rendering/RenderBackend.h"

namespace Engine::GL {

// Draws the scene with OpenGL 3.3 core into the window's current context: the sky, lit meshes
// with the sun's shadow map, fog, transparent surfaces, trails and particles, world-space interface
// quads, render textures and blits; then the interface's screen quads over the window. Opaque
// copies of one mesh are drawn in one instanced call. Cameras drawing the window draw into a frame
// of 4 samples per pixel where the driver allows it, resolved into the window.
class GLBackend final : public RenderBackend {
public:
    // Null with the reason in `error` when the shaders do not build.
    static std::unique_ptr<GLBackend> Create(std::string& error);
    ~GLBackend() override;

    void RenderCamera(Camera& camera, RenderTexture* target) override;
    void Blit(const Texture* source, RenderTexture* destination, const Material* material) override;
    void ReleaseTexture(RenderTexture& texture) override;
    void DrawScreenUI(const UIDrawList& list) override;
    bool DrawsPixels() const override { return true; }

    // The window's frame: sizes in pixels of its drawable area.
    void BeginFrame(int drawableWidth, int drawableHeight);
    // Clears the window when no camera drew into it this frame; frees GPU copies of dead meshes.
    void FinishFrame();
    int DrawCallsLastFrame() const;
    int Samples() const;  // per pixel of the window's frame
    int MeshUploadsLastFrame() const;

private:
    struct State;
    explicit GLBackend(std::unique_ptr<State> state);
    std::unique_ptr<State> _state;
};

}  // namespace Engine::GL
