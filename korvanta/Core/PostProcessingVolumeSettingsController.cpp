/*
 * Applies the preset's post-processing flag to both the volume and the camera. The base class
 * calls GetReferences in Awake, so the settings manager is looked up before Start makes the first
 * ApplyChanges; later calls come from the quality event.
 */
#include "korvanta/Core/PostProcessingVolumeSettingsController.h"

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Volume.h"
#include "korvanta/Core/GlobalSettingsManager.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/ScriptableObjects/QualityLevelSO.h"

namespace Korvanta {

void PostProcessingVolumeSettingsController::GetReferences() {
    ReferenceManager* refs = ReferenceManager::Instance();
    // Looked up only once; if it is null here, each later ApplyChanges just logs the warning and
    // returns.
    _globalSettingsManager = refs ? refs->GlobalSettingsManager() : nullptr;
}

void PostProcessingVolumeSettingsController::Start() { ApplyChanges(); }

void PostProcessingVolumeSettingsController::ApplyChanges() {
    GlobalSettingsManager* settings = _globalSettingsManager.Get();
    const QualityLevelSO* preset = settings ? settings->CurrentQualityLevelSO() : nullptr;
    if (!preset) {
        Engine::Log::Warning(GetSceneObject()->GetName() + ": no quality preset in force; post-processing left as it is");
        return;
    }
    Engine::Volume* v = volume.Get();
    if (!v) {
        Engine::Log::Error(GetSceneObject()->GetName() + ": PostProcessingVolumeSettingsController has no volume");
        return;
    }
    const bool flag = preset->UsePostProcessingVolume();
    v->SetEnabled(flag);
    // The tag search runs only while no live camera is held, and its result is kept for later
    // changes. If none is found, the volume has still been switched and the next change searches
    // again.
    if (!cameraData) {
        Engine::SceneObject* main = Engine::SceneObject::FindWithTag(Engine::Camera::MainCameraTag);
        cameraData = main ? main->GetComponent<Engine::Camera>() : nullptr;
    }
    SetCameraDataPostProcessing(flag);
}

void PostProcessingVolumeSettingsController::SetCameraDataPostProcessing(bool value) {
    if (Engine::Camera* camera = cameraData.Get()) camera->renderPostProcessing = value;
}

}  // namespace Korvanta
