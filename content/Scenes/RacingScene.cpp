#include "content/Scenes/RacingScene.h"

#include "content/Cameras/RaceCameraRigBuilder.h"
#include "content/Culling/SceneCulling.h"
#include "content/UI/RacingScreens.h"
#include "engine/Audio/AudioListener.h"
#include "engine/CameraRig/CameraBrain.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Volume.h"
#include "korvanta/Camera/RacingCameraManager.h"
#include "korvanta/Core/PostProcessingVolumeSettingsController.h"
#include "korvanta/Core/TrackLoadSceneManager.h"
#include "korvanta/InRace/FreeRoamPlaytime.h"
#include "korvanta/InRace/RacingManager.h"
#include "korvanta/InRace/RacingReferenceManager.h"
#include "korvanta/UI/RacingUIController.h"

namespace Content {

namespace {

template <class T>
T* AddChildWith(Engine::Transform* parent, const char* name) {
    return Engine::SceneObject::Create(name, parent)->AddComponent<T>();
}

// The race's cameras, linked into the racing references the track scenes read them from; the race
// is heard from its main camera too, and the main camera culls by the base track's cells (its
// culler sleeps until the track's scene culler is there, and again once it is gone).
Engine::Camera* AddRaceCameras(Korvanta::RacingReferenceManager& references) {
    Korvanta::Camera::RacingCameraManager* cameras = RaceCameraRigBuilder::Build();
    references.SetRacingCameraManager(cameras);
    Engine::CameraBrain* brain = cameras ? cameras->CameraRigBrain() : nullptr;
    if (!brain) return nullptr;
    brain->GetSceneObject()->AddComponent<Engine::AudioListener>();
    Engine::Camera* camera = brain->OutputCamera();
    if (camera) SceneCulling::AddCuller(*camera);
    return camera;
}

}  // namespace

void BuildRacingScene(Engine::Scene) {
    using namespace Korvanta;
    Engine::SceneObject* root = Engine::SceneObject::Create("RacingManager");
    Engine::Transform* t = root->GetTransform();
    auto* references = AddChildWith<RacingReferenceManager>(t, "RacingReferenceManager");
    references->SetTrackLoadSceneManager(AddChildWith<TrackLoadSceneManager>(t, "TrackLoadSceneManager"));
    references->SetRacingUIController(RacingScreens::Build());
    AddChildWith<FreeRoamPlaytime>(t, "FreeRoamPlaytime");
    Engine::Camera* camera = AddRaceCameras(*references);

    auto* post = Engine::SceneObject::Create("Post Processing", t);
    auto* settings = post->AddComponent<PostProcessingVolumeSettingsController>();
    settings->volume = post->AddComponent<Engine::Volume>();
    settings->cameraData = camera;

    root->AddComponent<RacingManager>()->racingReferenceManager = references;
}

}  // namespace Content
