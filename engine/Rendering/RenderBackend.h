#pragma once

#include <memory>

namespace Engine {

class Camera;
class Material;
class RenderTexture;
class Texture;
class UIDrawList;

// What draws. The headless backend draws nothing (everything the game reads back is kept by the
// rendering classes themselves); the window installs its OpenGL backend for as long as it is open.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // The camera draws into `target`, or into the window when null.
    virtual void RenderCamera(Camera& camera, RenderTexture* target) = 0;
    // A full-screen copy of `source` into `destination` (the window when null) through `material`'s
    // shader (a plain copy when null).
    virtual void Blit(const Texture* source, RenderTexture* destination, const Material* material) = 0;
    virtual void ReleaseTexture(RenderTexture& texture) = 0;
    // An interface draw list of screen space over the window, after the cameras.
    virtual void DrawScreenUI(const UIDrawList& list) = 0;
    virtual bool DrawsPixels() const = 0;

    static RenderBackend& Current();
    // Null puts the headless backend back.
    static void Install(std::unique_ptr<RenderBackend> backend);
};

class HeadlessBackend final : public RenderBackend {
public:
    void RenderCamera(Camera&, RenderTexture*) override {}
    void Blit(const Texture*, RenderTexture*, const Material*) override {}
    void ReleaseTexture(RenderTexture&) override {}
    void DrawScreenUI(const UIDrawList&) override {}
    bool DrawsPixels() const override { return false; }
};

}  // namespace Engine
