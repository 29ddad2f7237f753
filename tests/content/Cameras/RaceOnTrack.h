#pragma once

// The racing scene opened as the game opens it, with a race's two track scenes, and its cameras
// driven as the race flow drives them: the references and cameras initialised, the cameras enabled,
// and their late step after every frame.

#include <optional>
#include <string>

#include "content/Content.h"
#include "engine/CameraRig/CameraBrain.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Storage/Resources.h"
#include "engine/Testing/Harness.h"
#include "korvanta/Camera/RacingCameraManager.h"
#include "korvanta/Camera/VehicleCameraController.h"
#include "korvanta/Core/GlobalSceneManager.h"
#include "korvanta/Helper/CoroutineHelper.h"
#include "korvanta/InRace/RacingReferenceManager.h"
#include "korvanta/ScriptableObjects/VehicleDatabaseSO.h"
#include "korvanta/Vehicle/VehicleManager.h"
#include "tests/Support/RaceContext.h"
#include "tests/Support/RaceTrack.h"

namespace CameraContent {

struct RaceOnTrack {
    struct Registered {
        Registered() { Content::RegisterAll(); }
    };

    explicit RaceOnTrack(const std::string& raceId, const std::string& vehicle = "hatch") {
        // Spawned vehicles let go of their loads a frame later, on the shared routine runner.
        Engine::SceneObject::Create("CoroutineHelper")->AddComponent<Korvanta::Helper::CoroutineHelper>()->Init();
        race.EnterRace();
        race.ActiveRace()->SetVehicle(Engine::Resources::Load<Korvanta::VehicleDatabaseSO>("Vehicles/" + vehicle));
        auto load = Engine::SceneManager::LoadSceneAsync(Korvanta::GlobalSceneManager::RacingScene, Engine::LoadSceneMode::Additive);
        for (int i = 0; i < 5 && !load->IsDone(); ++i) harness.Step();
        references = Engine::FindObjectOfType<Korvanta::RacingReferenceManager>();
        if (!references) return;
        references->Init();
        cameras = references->RacingCameraManager();
        if (!cameras) return;
        cameras->Init();
        cameras->EnableInit();
        track.emplace(harness, raceId);
    }

    // One frame, then the race's late step.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            harness.Step();
            cameras->LateInit();
        }
    }
    Engine::Transform* Eye() const { return cameras->CameraRigBrain()->GetTransform(); }

    Engine::Testing::Harness harness;
    Registered registered;
    RaceTesting::RaceContext race;
    Korvanta::RacingReferenceManager* references = nullptr;
    Korvanta::Camera::RacingCameraManager* cameras = nullptr;
    std::optional<TrackTests::RaceTrack> track;
};

}  // namespace CameraContent
