#include "content/Scenes/RacingScene.h"

#include "content/Track/CarFollowCamera.h"
#include "content/UI/RacingScreens.h"
#include "content/Visuals/SceneVisuals.h"
#include "engine/Audio/AudioListener.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Volume.h"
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

// The camera the race is seen through, and heard from. The tracks bring their own sky.
Engine::Camera* AddRaceCamera() {
    Engine::Camera* camera = SceneVisuals::AddMainCamera({0, 3, -8}, {0, 1, 0}, SceneVisuals::DaySky);
    camera->farClipPlane = 1200.0f;
    camera->GetSceneObject()->AddComponent<Engine::AudioListener>();
    camera->GetSceneObject()->AddComponent<CarFollowCamera>();
    return camera;
}

}  // namespace

void BuildRacingScene(Engine::Scene) {
    using namespace Korvanta;
    Engine::SceneObject* root = Engine::SceneObject::Create("RacingManager");
    Engine::Transform* t = root->GetTransform();
    auto* refs = AddChildWith<RacingReferenceManager>(t, "RacingReferenceManager");
    refs->trackLoadSceneManager = AddChildWith<TrackLoadSceneManager>(t, "TrackLoadSceneManager");
    refs->racingUIController = RacingScreens::Build();
    AddChildWith<FreeRoamPlaytime>(t, "FreeRoamPlaytime");

    Engine::Camera* camera = AddRaceCamera();
    auto* post = Engine::SceneObject::Create("Post Processing", t);
    auto* settings = post->AddComponent<PostProcessingVolumeSettingsController>();
    settings->volume = post->AddComponent<Engine::Volume>();
    settings->cameraData = camera;

    root->AddComponent<RacingManager>()->racingReferenceManager = refs;
}

}  // namespace Content
