#pragma once

#include "engine/Objects/Ref.h"
#include "korvanta/Core/SettingsController.h"

namespace Engine {
class Camera;
class Volume;
}

namespace Korvanta {

class GlobalSettingsManager;

// Switches the scene's post-processing volume and the main camera's post-processing with the
// preset in force: once when it first runs, then on every quality change.
class PostProcessingVolumeSettingsController : public SettingsController {
public:
    // Designer-set.
    Engine::Ref<Engine::Volume> volume;
    // The main camera; when not set, the camera of the object tagged "MainCamera", found on first use.
    Engine::Ref<Engine::Camera> cameraData;

    void GetReferences() override;
    void Start() override;
    void ApplyChanges() override;
    void SetCameraDataPostProcessing(bool value);

private:
    // Run-time state.
    Engine::Ref<GlobalSettingsManager> _globalSettingsManager;
};

}  // namespace Korvanta
