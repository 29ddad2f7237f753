#include "content/Scenes/RacingScene.h"

#include "content/Cameras/RaceCameraRigBuilder.h"
#include "content/UI/RacingScreens.h"
#include "engine/Objects/SceneObject.h"
#include "korvanta/Camera/RacingCameraManager.h"
#include "korvanta/InRace/RacingManager.h"
#include "korvanta/InRace/RacingReferenceManager.h"
#include "korvanta/UI/RacingUIController.h"

namespace Content {

namespace {

// The race's cameras, linked into the racing references the track scenes read them from.
void AddRaceCameras(Korvanta::RacingReferenceManager& references) {
    references.SetRacingCameraManager(RaceCameraRigBuilder::Build());
}

}  // namespace

void BuildRacingScene(Engine::Scene) {
    Engine::SceneObject::Create("RacingManager")->AddComponent<Korvanta::RacingManager>();
    auto* references = Engine::SceneObject::Create("RacingReferenceManager")->AddComponent<Korvanta::RacingReferenceManager>();
    references->SetRacingUIController(RacingScreens::Build());
    AddRaceCameras(*references);
}

}  // namespace Content
