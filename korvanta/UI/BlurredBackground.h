#pragma once

#include <memory>

#include "engine/Objects/Ref.h"
#include "engine/Runtime/Routine.h"
#include "korvanta/UI/UIComponent.h"

namespace Engine {
class Camera;
class Material;
class RawImage;
class RenderTexture;
}  // namespace Engine

namespace Korvanta {

// Behind a view: one snapshot of the 3D scene, taken at the end of the frame the view opens,
// reduced by `downSample` and blurred in a few passes on the graphics card. One snapshot per show;
// Hide lets it go (and a snapshot still pending is not taken).
class BlurredBackground : public UIComponent {
public:
    // Designer-set.
    Engine::Ref<Engine::RawImage> uiImage;           // shows the result
    std::shared_ptr<Engine::Material> blurMaterial;  // its shader reads the global float "_offset"
    int downSample = 1;                              // divisor of the screen size; below 1 counts as 1
    int blurPasses = 2;                              // passes; fewer than 2 make 2

    BlurredBackground();

    // Takes the main camera and the reduced size.
    void Init() override;
    void Show() override;
    // Frees the snapshot and empties (and switches off) the image that showed it.
    void Hide() override;

    // Renders the main camera once at full size and blurs it into a new reduced texture.
    std::shared_ptr<Engine::RenderTexture> TakeSnapshot();

    const std::shared_ptr<Engine::RenderTexture>& RenderTexture() const { return renderTexture; }
    int DownSampledWidth() const { return downSampledWidth; }    // pixels
    int DownSampledHeight() const { return downSampledHeight; }  // pixels

private:
    Engine::Routine SnapshotAtEndOfFrame();
    void Blur(Engine::RenderTexture& source, Engine::RenderTexture& work, Engine::RenderTexture& snapshot) const;
    void ReleaseSnapshot();
    int DownSample() const;

    // Run time.
    Engine::Ref<Engine::Camera> mainCamera;
    int downSampledWidth = 0;   // pixels
    int downSampledHeight = 0;  // pixels
    std::shared_ptr<Engine::RenderTexture> renderTexture;  // the one shown, owned here
    int shaderProperty = 0;     // id of the global shader float "_offset"
    Engine::RoutineHandle _pendingSnapshot;
};

}  // namespace Korvanta
